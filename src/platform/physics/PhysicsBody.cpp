// Physics body settings, velocities and forces, held while out of the world and applied in it.
#include "platform/physics/PhysicsBody.h"

#include <box2d/box2d.h>

#include "platform/core/Reflection.h"
#include "platform/physics/B2Convert.h"
#include "platform/physics/NonFiniteGuard.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/WorldState.h"

namespace sd {

// Keeps a body's settings in the component and passes changes on to the live Box2D body while one
// exists. Enabling hands the component to PhysicsSystem and disabling takes it out again; record_
// links the two and is null when there is no live counterpart. Setters store the field whether or
// not a body exists, and those taking numbers first pass them through Accept, so a refused value
// changes neither side. Motion getters prefer the live body, which the simulation moves, and fall
// back to the held value or the transform.
template <>
struct EnumMembers<BodyType> {
  static constexpr std::pair<const char*, BodyType> list[] = {{"Dynamic", BodyType::Dynamic},
                                                              {"Kinematic", BodyType::Kinematic},
                                                              {"Static", BodyType::Static}};
};

using physics_detail::Accept;
using physics_detail::Finite;
using physics_detail::FromB2;
using physics_detail::ToB2;

namespace {
// Covers both a missing record and a record that has no body, so callers need a single null check.
b2Body* BodyOf(physics_detail::BodyRecord* r) {
  return r ? r->body : nullptr;
}
}  // namespace

void PhysicsBody::Describe(TypeInfo<PhysicsBody>& t) {
  // Fields are bound directly, so a write through them goes past the setters, with their Accept
  // checks and their updates of the live body. The ranges on mass and the drags are declared here
  // for that path.
  t.Field("bodyType", &PhysicsBody::bodyType_);
  t.Field("simulated", &PhysicsBody::simulated_);
  t.Field("gravityScale", &PhysicsBody::gravityScale_);
  t.Field("freezeRotation", &PhysicsBody::freezeRotation_);
  t.Field("mass", &PhysicsBody::mass_, FieldRange::Positive);
  t.Field("linearDrag", &PhysicsBody::linearDrag_, FieldRange::NonNegative);
  t.Field("angularDrag", &PhysicsBody::angularDrag_, FieldRange::NonNegative);
  t.Field("continuous", &PhysicsBody::continuous_);
  t.Field("velocity", &PhysicsBody::velocity_);
  t.Field("angularVelocity", &PhysicsBody::angularVelocity_);
}

void PhysicsBody::OnEnable() {
  if (auto* s = PhysicsSystem::Current()) s->AddBody(*this);
}
void PhysicsBody::OnDisable() {
  if (auto* s = PhysicsSystem::Current()) s->RemoveBody(*this);
}
void PhysicsBody::OnDestroy() {
  // Repeats the removal, so destruction does not depend on OnDisable having run before.
  OnDisable();
}

void PhysicsBody::SetBodyType(BodyType type) {
  bodyType_ = type;
  // A record is taken to mean that a system is current, so Current() is used without a check here,
  // in SetFreezeRotation and in SetMass.
  if (record_) PhysicsSystem::Current()->SetBodyType(*record_, type);
}

void PhysicsBody::SetKinematic(bool kinematic) {
  SetBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic);
}

void PhysicsBody::SetSimulated(bool on) {
  simulated_ = on;
  if (b2Body* b = BodyOf(record_)) {
    b->SetEnabled(on);
    record_->moved = true;
  }
}

Vec2 PhysicsBody::velocity() const {
  b2Body* b = BodyOf(record_);
  // The simulation changes the live velocity without updating velocity_ here, so the field may be
  // out of date while a body exists.
  return b ? FromB2(b->GetLinearVelocity()) : velocity_;
}

void PhysicsBody::SetVelocity(Vec2 v) {
  if (!Accept(Finite(v), transform(), "velocity that is not a finite number")) return;
  velocity_ = v;
  if (b2Body* b = BodyOf(record_)) b->SetLinearVelocity(ToB2(v));
}

float PhysicsBody::angularVelocity() const {
  b2Body* b = BodyOf(record_);
  return b ? b->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void PhysicsBody::SetAngularVelocity(float degreesPerSecond) {
  if (!Accept(Finite(degreesPerSecond), transform(),
              "angular velocity that is not a finite number"))
    return;
  angularVelocity_ = degreesPerSecond;
  // The component speaks degrees and Box2D radians: 180 degrees per second goes in as about 3.14,
  // and the getter converts back.
  if (b2Body* b = BodyOf(record_)) b->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void PhysicsBody::SetGravityScale(float scale) {
  if (!Accept(Finite(scale), transform(), "gravity scale that is not a finite number")) return;
  gravityScale_ = scale;
  if (b2Body* b = BodyOf(record_)) {
    b->SetGravityScale(scale);
    // A sleeping body is skipped by the solver, so without waking it the new scale would show no
    // effect until something else did.
    b->SetAwake(true);
  }
}

void PhysicsBody::SetFreezeRotation(bool frozen) {
  freezeRotation_ = frozen;
  if (b2Body* b = BodyOf(record_)) {
    b->SetFixedRotation(frozen);
    // Must follow SetFixedRotation, which makes Box2D recompute the mass from the fixtures'
    // densities; ApplyMass then puts the configured mass back.
    PhysicsSystem::Current()->ApplyMass(*record_);
  }
}

void PhysicsBody::SetMass(float kilograms) {
  if (!Accept(Finite(kilograms), transform(), "mass that is not a finite number")) return;
  mass_ = kilograms;
  if (record_) PhysicsSystem::Current()->ApplyMass(*record_);
}

void PhysicsBody::SetLinearDrag(float drag) {
  // Negative damping would speed a body up instead of slowing it, so it is refused along with
  // non-finite values.
  if (!Accept(Finite(drag) && drag >= 0, transform(),
              "drag that is below 0 or not a finite number"))
    return;
  linearDrag_ = drag;
  if (b2Body* b = BodyOf(record_)) b->SetLinearDamping(drag);
}

void PhysicsBody::SetAngularDrag(float drag) {
  if (!Accept(Finite(drag) && drag >= 0, transform(),
              "drag that is below 0 or not a finite number"))
    return;
  angularDrag_ = drag;
  if (b2Body* b = BodyOf(record_)) b->SetAngularDamping(drag);
}

void PhysicsBody::SetContinuous(bool on) {
  continuous_ = on;
  if (b2Body* b = BodyOf(record_)) b->SetBullet(on);
}

Vec2 PhysicsBody::position() const {
  b2Body* b = BodyOf(record_);
  return b ? FromB2(b->GetPosition()) : transform().position().xy();
}

float PhysicsBody::rotation() const {
  b2Body* b = BodyOf(record_);
  return b ? b->GetAngle() * kRad2Deg : transform().rotation();
}

void PhysicsBody::AddForce(Vec2 force, ForceMode mode) {
  // Accept comes last in the test, so a force on a body out of the simulation is dropped without a
  // warning.
  b2Body* b = BodyOf(record_);
  // A body out of the simulation takes no forces (they would pile up until it came back).
  if (!b || !simulated_ || !Accept(Finite(force), transform(), "force that is not a finite number"))
    return;
  // An impulse changes velocity at once, while a force acts over the next step. On a mass of 2, an
  // impulse of 10 adds 5 units per second; a force of 10 over a 0.02 s step adds 0.1. The true
  // argument wakes a sleeping body.
  if (mode == ForceMode::Impulse)
    b->ApplyLinearImpulseToCenter(ToB2(force), true);
  else
    b->ApplyForceToCenter(ToB2(force), true);
}

void PhysicsBody::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode) {
  b2Body* b = BodyOf(record_);
  if (!b || !simulated_ ||
      !Accept(Finite(force) && Finite(worldPoint), transform(),
              "force that is not a finite number"))
    return;
  // Away from the centre of mass the push also turns the body: a force of (0, 10) applied 2 units
  // to the right of it gives a torque of 20, counter-clockwise.
  if (mode == ForceMode::Impulse)
    b->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
  else
    b->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void PhysicsBody::AddTorque(float torque, ForceMode mode) {
  b2Body* b = BodyOf(record_);
  if (!b || !simulated_ ||
      !Accept(Finite(torque), transform(), "torque that is not a finite number"))
    return;
  if (mode == ForceMode::Impulse)
    b->ApplyAngularImpulse(torque, true);
  else
    b->ApplyTorque(torque, true);
}

bool PhysicsBody::IsAwake() const {
  b2Body* b = BodyOf(record_);
  return b && b->IsAwake();
}

void PhysicsBody::WakeUp() {
  if (b2Body* b = BodyOf(record_)) b->SetAwake(true);
}

}  // namespace sd
