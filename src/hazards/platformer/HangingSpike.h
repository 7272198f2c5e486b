// A spiked pendulum on a hinge joint: the joint's motor swings it to one angle limit and back.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/physics/JointAngleLimits.h"
#include "platform/physics/JointMotor.h"

namespace sd {
class HingeJoint;
}

namespace hazards {

class HangingSpike : public sd::Behaviour {
 public:
  float pushForce = 100;  // motor speed; its sign is the swing direction
  float maxMotorForce = 100;
  float lowerAngle = -127;           // degrees
  float upperAngle = 127;            // degrees
  float reversePushForceOffset = 7;  // degrees below upperAngle above which the swing turns back
  sd::Ref<sd::HingeJoint> joint;     // set in the scene
  sd::JointMotor motor;              // working copies written to the joint
  sd::JointAngleLimits jointAngleLimit;

  void SetAngleLimits();
  void SetMotorForce();

  static void Describe(sd::TypeInfo<HangingSpike>& t);
  void Start() override;

 private:
  sd::Routine Swing();
  bool PastALimit() const;
};

}  // namespace hazards
