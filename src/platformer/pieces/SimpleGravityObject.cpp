// Loose falling object.
#include "platformer/pieces/SimpleGravityObject.h"

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platformer/Controller2D.h"
#include "platformer/IStandOnEvent.h"
#include "platformer/SoundManager.h"

namespace platformer {

// Gives an object gravity, sliding and knocks by keeping a velocity and letting a Controller2D
// resolve the motion. Update changes the velocity using the contacts of the previous move;
// LateUpdate then applies it, reads the new contacts and reports to whatever lies underneath. Hits
// and AddForce only overwrite the velocity, so they take effect through the next move.
void SimpleGravityObject::Describe(sd::TypeInfo<SimpleGravityObject>& t) {
  t.Field("soundHit", &SimpleGravityObject::soundHit)
      .Field("gravity", &SimpleGravityObject::gravity)
      .Field("canBeHit", &SimpleGravityObject::canBeHit)
      .Field("forceBeHit", &SimpleGravityObject::forceBeHit);
}

void SimpleGravityObject::Start() {
  controller_ = gameObject().GetComponent<Controller2D>();
}

void SimpleGravityObject::Update() {
  const float dt = sd::Time::deltaTime();
  const bool grounded = controller_ && controller_->collisions.below;
  // Sideways speed fades faster on the ground than in the air. velocityXSmoothing is SmoothDamp's
  // own running state and must persist between frames.
  velocity.x = sd::mathf::SmoothDamp(velocity.x, 0, velocityXSmoothing, grounded ? 0.1f : 0.2f, dt);
  velocity.y -= gravity * dt;
}

void SimpleGravityObject::LateUpdate() {
  if (!controller_) return;
  const float dt = sd::Time::deltaTime();
  controller_->Move({velocity.x * dt, velocity.y * dt}, false);
  // Without this reset gravity would pile up while the object rests. Update adds a little fall
  // again each frame, 35 * 0.02 = 0.7 at 50 frames a second, which keeps pressing it onto the
  // ground.
  if (controller_->collisions.above || controller_->collisions.below) velocity.y = 0;
  if (controller_->collisions.below) PressWhatItStandsOn();
}

// Replaces the velocity instead of adding to it, so earlier motion is lost.
void SimpleGravityObject::AddForce(sd::Vec2 force) {
  velocity = {force.x, force.y, 0};
}

// Knocked away from whoever hit it; the amount of damage does not matter.
void SimpleGravityObject::TakeDamage(int, sd::Vec2, sd::SceneObject* instigator, sd::Vec3) {
  if (!canBeHit) return;
  const bool fromRight =
      instigator && instigator->transform().position().x > transform().position().x;
  // With forceBeHit.x at 2, a hit from the right gives -2. Without an instigator, or with one at
  // the same x, the object goes right.
  const float side = fromRight ? -1.0f : 1.0f;
  velocity = {forceBeHit.x * side, forceBeHit.y * side, 0};
  SoundManager::PlaySfx(soundHit);
}

// Runs every frame while there is ground below, so receivers must cope with repeats. LateUpdate
// has already made sure of controller_.
void SimpleGravityObject::PressWhatItStandsOn() {
  const sd::Collider* ground = controller_->collisions.ClosestHit.collider;
  if (!ground) return;
  std::vector<IStandOnEvent*> receivers;
  ground->gameObject().GetComponents<IStandOnEvent>(receivers);
  for (IStandOnEvent* receiver : receivers) receiver->StandOnEvent(&gameObject());
}

}  // namespace platformer
