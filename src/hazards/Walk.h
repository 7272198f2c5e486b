// Patrol for a small runner enemy: walks between two turning points moveDistance left and right
// of where it starts, turning (and mirroring its artwork, which faces left) at each.
// Depends on: platform core, physics, render.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/physics/PhysicsBody.h"

namespace hazards {

class Walk : public sd::Behaviour {
 public:
  float moveSpeed = 100;      // x velocity = moveSpeed * physics step length
  float moveDistance = 3.5f;  // from the start position to each turning point, world units
  bool moveRightFirst = false;
  sd::Ref<sd::PhysicsBody> rb;  // found at start on the same object
  float dir = 1;                // 1 walks left, -1 walks right
  sd::Vec2 forwardPos;          // right turning point
  sd::Vec2 backwardPos;         // left turning point
  sd::Vec2 currentDestination;  // the turning point walked to

  // Mirrors the object horizontally (negates its x scale).
  void Flip();

  static void Describe(sd::TypeInfo<Walk>& t);

  void Start() override;
  void FixedUpdate() override;

 private:
  static bool SamePoint(sd::Vec2 a, sd::Vec2 b);
  void TurnAtEnds();
  void TurnTowards(sd::Vec2 destination);
};

}  // namespace hazards
