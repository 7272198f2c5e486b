// A physics body on a scene object: moves it under gravity, velocity and forces (dynamic), by
// velocity only (kinematic) or not at all (static). Colliders on the object and on children
// without a body of their own are its shapes. Moving the object's transform in code teleports the
// body at the next physics step.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sd {

template <class T>
class TypeInfo;
namespace physics_detail {
struct BodyRecord;
}

enum class BodyType { Dynamic, Kinematic, Static };
enum class ForceMode { Force, Impulse };

class PhysicsBody : public Component {
 public:
  BodyType bodyType() const { return bodyType_; }
  void SetBodyType(BodyType type);
  bool isKinematic() const { return bodyType_ == BodyType::Kinematic; }
  // Kinematic when on, dynamic when off.
  void SetKinematic(bool kinematic);

  // Off: the body neither moves nor touches anything; its velocity is kept unless set.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool on);

  Vec2 velocity() const;  // world units per second
  void SetVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second, counter-clockwise
  void SetAngularVelocity(float degreesPerSecond);

  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool frozen);
  float mass() const { return mass_; }  // kilograms, whatever the collider sizes
  void SetMass(float kilograms);
  float linearDrag() const { return linearDrag_; }
  void SetLinearDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  // Swept collision tests against static geometry for fast small bodies (shots).
  bool continuous() const { return continuous_; }
  void SetContinuous(bool on);

  // Where the simulation has the body (the transform follows after each step).
  Vec2 position() const;
  float rotation() const;  // degrees

  void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(float torque, ForceMode mode = ForceMode::Force);
  bool IsAwake() const;
  void WakeUp();

  static void Describe(TypeInfo<PhysicsBody>& t);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsSystem;

  BodyType bodyType_ = BodyType::Dynamic;
  bool simulated_ = true;
  float gravityScale_ = 1;
  bool freezeRotation_ = false;
  float mass_ = 1;
  float linearDrag_ = 0;
  float angularDrag_ = 0.05f;
  bool continuous_ = false;
  // Held while the body is out of the world (inactive object), applied when it enters.
  Vec2 velocity_;
  float angularVelocity_ = 0;

  physics_detail::BodyRecord* record_ = nullptr;
};

}  // namespace sd
