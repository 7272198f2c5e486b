// Keeping non-finite numbers out of the simulation.
#include "platform/physics/NonFiniteGuard.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/WorldState.h"

namespace sd::physics_detail {

namespace {
// Stops NaN and infinite values where they could enter the simulation. MakeFinite repairs a body
// definition, SwitchOff takes an existing body out of the simulation, and Accept lets setters
// refuse a value. Warnings name the object concerned.
std::string NameOf(const Transform& t) {
  return "\"" + t.gameObject().name + "\"";
}

float NonNegative(float v) {
  // Negative values become 0 too; the Finite test is needed because positive infinity would pass
  // the comparison.
  return Finite(v) && v >= 0 ? v : 0;
}
}  // namespace

void MakeFinite(b2BodyDef& def, const Transform& transform) {
  if (!Finite(def.position) || !Finite(def.angle)) {
    Log::Warning("PHYSICS: the body of " + NameOf(transform) +
                 " is not at a finite position; it is switched off");
    // The zero pose is only a valid placeholder for the disabled body. Bad velocities, damping or
    // gravity scale are replaced below without disabling it.
    def.position.SetZero();
    def.angle = 0;
    def.enabled = false;
  }
  if (!Finite(def.linearVelocity)) def.linearVelocity.SetZero();
  if (!Finite(def.angularVelocity)) def.angularVelocity = 0;
  def.linearDamping = NonNegative(def.linearDamping);
  def.angularDamping = NonNegative(def.angularDamping);
  if (!Finite(def.gravityScale)) def.gravityScale = 1;
}

void SwitchOff(BodyRecord& record, std::string_view why) {
  Log::Warning("PHYSICS: the body of " + NameOf(*record.transform) + " " + std::string(why) +
               "; it is switched off");
  b2Body& body = *record.body;
  // Out of the broad phase first, so that the place below is the only one it ever gets again.
  body.SetEnabled(false);
  // Returns to the last synced pose. Position and angle are checked separately, so a bad angle
  // alone resets just the angle to 0.
  b2Vec2 place = Finite(record.syncedPosition) ? record.syncedPosition : b2Vec2_zero;
  body.SetTransform(place, Finite(record.syncedAngle) ? record.syncedAngle * kDeg2Rad : 0);
  body.SetLinearVelocity(b2Vec2_zero);
  body.SetAngularVelocity(0);
  if (record.component) record.component->SetSimulated(false);
}

bool Accept(bool finite, const Transform& transform, std::string_view what) {
  if (finite) return true;
  Log::Warning("PHYSICS: " + NameOf(transform) + " ignores a " + std::string(what));
  return false;
}

}  // namespace sd::physics_detail
