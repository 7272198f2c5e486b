// Hinge joint settings, written to the simulation's joint whenever they change.
#include "platform/physics/HingeJoint.h"

#include <box2d/box2d.h>

#include "platform/core/Reflection.h"
#include "platform/physics/NonFiniteGuard.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsSystem.h"

namespace sd {

// Stores hinge settings in degrees and writes them to the Box2D revolute joint while one exists.
// The setters save the value first and then call ApplySettings, which does nothing without a
// joint, so early settings simply stay stored. Enabling and disabling register the hinge with the
// current physics system or remove it, and angle and speed are converted back to degrees when
// read.
void JointMotor::Describe(TypeInfo<JointMotor>& t) {
  t.Field("motorSpeed", &JointMotor::motorSpeed);
  t.Field("maxMotorTorque", &JointMotor::maxMotorTorque, FieldRange::NonNegative);
}

void JointAngleLimits::Describe(TypeInfo<JointAngleLimits>& t) {
  t.Field("min", &JointAngleLimits::min);
  t.Field("max", &JointAngleLimits::max);
}

namespace {
// The cast holds only while joint_ is null or points to a revolute joint; null passes through as
// null.
b2RevoluteJoint* Revolute(void* joint) {
  return static_cast<b2RevoluteJoint*>(joint);
}
}  // namespace

void HingeJoint::Describe(TypeInfo<HingeJoint>& t) {
  t.Field("connectedBody", &HingeJoint::connectedBody);
  t.Field("anchor", &HingeJoint::anchor);
  t.Field("enableCollision", &HingeJoint::enableCollision);
  t.Field("useMotor", &HingeJoint::useMotor_);
  t.Field("motor", &HingeJoint::motor_);
  t.Field("useLimits", &HingeJoint::useLimits_);
  t.Field("limits", &HingeJoint::limits_);
}

void HingeJoint::OnEnable() {
  if (auto* s = PhysicsSystem::Current()) s->AddJoint(*this);
}
void HingeJoint::OnDisable() {
  if (auto* s = PhysicsSystem::Current()) s->RemoveJoint(*this);
}
void HingeJoint::OnDestroy() {
  OnDisable();
}

void HingeJoint::SetUseMotor(bool on) {
  useMotor_ = on;
  ApplySettings();
}
void HingeJoint::SetMotor(JointMotor motor) {
  // A refused motor leaves both the stored settings and the live joint as they were.
  if (!physics_detail::Accept(
          physics_detail::Finite(motor.motorSpeed) && physics_detail::Finite(motor.maxMotorTorque),
          transform(), "motor that is not a finite number"))
    return;
  motor_ = motor;
  ApplySettings();
}
void HingeJoint::SetUseLimits(bool on) {
  useLimits_ = on;
  ApplySettings();
}
void HingeJoint::SetLimits(JointAngleLimits limits) {
  // The simulation asserts on limits it cannot order.
  if (!physics_detail::Accept(
          physics_detail::Finite(limits.min) && physics_detail::Finite(limits.max), transform(),
          "limit that is not a finite number"))
    return;
  limits_ = limits;
  ApplySettings();
}

void HingeJoint::ApplySettings() {
  b2RevoluteJoint* j = Revolute(joint_);
  if (!j) return;
  j->EnableMotor(useMotor_);
  j->SetMotorSpeed(motor_.motorSpeed * kDeg2Rad);
  // A negative torque becomes 0, which leaves the motor without any force.
  j->SetMaxMotorTorque(motor_.maxMotorTorque > 0 ? motor_.maxMotorTorque : 0);
  // Box2D asserts that the lower limit does not exceed the upper, so a swapped pair is ordered
  // here: min 30 and max -10 become -10 to 30. The stored limits keep the order they were given
  // in.
  float lo = std::min(limits_.min, limits_.max), hi = std::max(limits_.min, limits_.max);
  j->SetLimits(lo * kDeg2Rad, hi * kDeg2Rad);
  j->EnableLimit(useLimits_);
  // The solver skips sleeping bodies, so both are woken to let the new settings act.
  j->GetBodyA()->SetAwake(true);
  j->GetBodyB()->SetAwake(true);
}

float HingeJoint::jointAngle() const {
  b2RevoluteJoint* j = Revolute(joint_);
  // Without a joint the result is 0, the same as a hinge at its starting angle; isConnected()
  // tells the two apart.
  return j ? j->GetJointAngle() * kRad2Deg : 0;
}

float HingeJoint::jointSpeed() const {
  b2RevoluteJoint* j = Revolute(joint_);
  return j ? j->GetJointSpeed() * kRad2Deg : 0;
}

Vec2 HingeJoint::worldAnchor() const {
  return transform().TransformPoint(anchor);
}

}  // namespace sd
