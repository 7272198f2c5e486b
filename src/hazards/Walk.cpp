// A small enemy's back-and-forth patrol.
#include "hazards/Walk.h"

#include "platform/core/Reflection.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Animator.h"

namespace hazards {

// Walks an enemy between two points set around its start position. Start works out the points, the
// first destination and the facing, then each physics step checks for a turn before setting the
// velocity. The destination, dir and the mirrored scale must change together, which TurnTowards
// sees to.
void Walk::Describe(sd::TypeInfo<Walk>& t) {
  t.Field("moveSpeed", &Walk::moveSpeed)
      .Field("moveDistance", &Walk::moveDistance)
      .Field("moveRightFirst", &Walk::moveRightFirst)
      .Method("Flip", &Walk::Flip);
}

void Walk::Start() {
  if (auto* animator = GetComponent<sd::Animator>()) animator->SetBool("walk", true);
  rb = GetComponent<sd::PhysicsBody>();
  if (!rb)
    sd::Log::Warning("Walk: no PhysicsBody on \"" + gameObject().name + "\"; it stands still");
  const sd::Vec2 start = transform().position().xy();
  // With a start x of 10 and moveDistance 3.5 the turning points are 13.5 and 6.5.
  forwardPos = start + sd::Vec2{moveDistance, 0};
  backwardPos = start - sd::Vec2{moveDistance, 0};
  currentDestination = moveRightFirst ? forwardPos : backwardPos;
  dir = moveRightFirst ? -1.0f : 1.0f;
  if (SamePoint(currentDestination, forwardPos)) Flip();  // the artwork faces left
}

void Walk::FixedUpdate() {
  TurnAtEnds();
  // The sign is reversed because dir is 1 when walking left. With moveSpeed 100 and a step of 0.02
  // s, dir 1 gives an x velocity of -2 units per second.
  if (rb) rb->SetVelocity({-dir * moveSpeed * sd::Time::fixedDeltaTime(), 0});
}

void Walk::TurnAtEnds() {
  const float x = transform().position().x;
  // Position is tested with <= and not for equality, since a step can carry the enemy past the
  // point. Checking the destination as well keeps it from turning again while it is still beyond
  // that point on its way back.
  if (SamePoint(currentDestination, backwardPos) && x <= backwardPos.x) {
    TurnTowards(forwardPos);
  } else if (SamePoint(currentDestination, forwardPos) && x >= forwardPos.x) {
    TurnTowards(backwardPos);
  }
}

void Walk::TurnTowards(sd::Vec2 destination) {
  currentDestination = destination;
  dir = -dir;
  Flip();
}

bool Walk::SamePoint(sd::Vec2 a, sd::Vec2 b) {
  // This compares squared length, so points closer than 0.00001 units count as the same.
  return (a - b).SqrLength() < 1e-10f;
}

void Walk::Flip() {
  sd::Vec3 scale = transform().localScale();
  scale.x = -scale.x;
  transform().SetLocalScale(scale);
}

}  // namespace hazards
