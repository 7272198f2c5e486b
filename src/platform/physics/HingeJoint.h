// A hinge between this object's physics body and a connected body (or a fixed point in the world
// when none is set), with an optional motor and optional angle limits. The joint is made at the
// next physics step with the bodies where they are then; its angle counts from that pose.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/JointAngleLimits.h"
#include "platform/physics/JointMotor.h"

namespace sd {

template <class T>
class TypeInfo;
class PhysicsBody;

class HingeJoint : public Component {
 public:
  Ref<PhysicsBody> connectedBody;  // null: hinged to the world
  Vec2 anchor;                     // hinge point in this object's local space
  bool enableCollision = false;    // whether the two bodies still collide with each other

  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool on);
  JointMotor motor() const { return motor_; }
  void SetMotor(JointMotor motor);
  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool on);
  JointAngleLimits limits() const { return limits_; }
  void SetLimits(JointAngleLimits limits);

  // This body's turn relative to the connected body since the joint was made, degrees.
  float jointAngle() const;
  float jointSpeed() const;  // degrees per second
  // The hinge point in world space.
  Vec2 worldAnchor() const;
  bool isConnected() const { return joint_ != nullptr; }

  static void Describe(TypeInfo<HingeJoint>& t);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsSystem;
  void ApplySettings();

  bool useMotor_ = false;
  JointMotor motor_;
  bool useLimits_ = false;
  JointAngleLimits limits_;
  void* joint_ = nullptr;  // the simulation's joint while connected
  Vec2 connectedAnchor_;   // anchor and partner the joint was made with
  Ref<PhysicsBody> connectedTo_;
  bool warnedNoBody_ = false;
  bool warnedSelf_ = false;  // connected to its own body
};

}  // namespace sd
