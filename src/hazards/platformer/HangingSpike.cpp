// Pendulum swing.
#include "hazards/platformer/HangingSpike.h"

#include <cmath>

#include "platform/core/Reflection.h"
#include "platform/physics/HingeJoint.h"

namespace hazards {

// Swings a spike by driving a hinge joint's motor and reversing it at the angle limits. Start
// writes the limits and the motor once, then the Swing routine waits until the angle leaves the
// range, picks the sign of pushForce and writes both to the joint again.
void HangingSpike::Describe(sd::TypeInfo<HangingSpike>& t) {
  t.Field("pushForce", &HangingSpike::pushForce)
      .Field("maxMotorForce", &HangingSpike::maxMotorForce, sd::FieldRange::NonNegative)
      .Field("lowerAngle", &HangingSpike::lowerAngle)
      .Field("upperAngle", &HangingSpike::upperAngle)
      .Field("reversePushForceOffset", &HangingSpike::reversePushForceOffset)
      .Field("joint", &HangingSpike::joint)
      .Method("SetAngleLimits", &HangingSpike::SetAngleLimits)
      .Method("SetMotorForce", &HangingSpike::SetMotorForce);
}

void HangingSpike::Start() {
  SetAngleLimits();
  SetMotorForce();
  StartRoutine(Swing());
}

void HangingSpike::SetAngleLimits() {
  if (!joint) return;
  jointAngleLimit.min = lowerAngle;
  jointAngleLimit.max = upperAngle;
  joint->SetLimits(jointAngleLimit);
}

void HangingSpike::SetMotorForce() {
  if (!joint) return;
  motor.motorSpeed = pushForce;
  motor.maxMotorTorque = maxMotorForce;
  joint->SetMotor(motor);
}

bool HangingSpike::PastALimit() const {
  if (!joint) return false;
  const float angle = joint->jointAngle();
  return angle > upperAngle || angle < lowerAngle;
}

sd::Routine HangingSpike::Swing() {
  while (true) {
    // Without a joint PastALimit stays false, so the routine waits here and does not reach the
    // joint access below.
    co_await sd::Until{[this] { return PastALimit(); }};
    // Dropping the old sign makes the new one depend on the side alone: with the defaults, an
    // angle of 128 is above 120 and gives -100, while -128 gives +100.
    pushForce = std::fabs(pushForce);
    if (joint->jointAngle() > upperAngle - reversePushForceOffset) pushForce = -pushForce;
    SetAngleLimits();
    SetMotorForce();
    co_await sd::NextFrame{};
  }
}

}  // namespace hazards
