// Swaps the troll's collider once, when its walking animation first runs: until then the
// attacking shape (the pose it enters the fight in) is used, afterwards the walking outline.
// Depends on: platform core, physics (colliders), render (Animator).
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/render/Animator.h"

namespace hazards {

class BTrollColliderChange : public sd::Behaviour {
 public:
  // Tag of the animation states that count as walking.
  static constexpr const char* WALKING_TAG = "walking";

  sd::Ref<sd::Animator> animator;                // the troll's
  sd::Ref<sd::PolygonCollider> walkingCollider;  // used once the troll walks
  // Used until then. Any collider shape: the engine has no capsule, so the template uses a box.
  sd::Ref<sd::Collider> attackingCollider;
  bool hasChanged = false;  // the switch has happened; it happens once

  static void Describe(sd::TypeInfo<BTrollColliderChange>& t);

  void Update() override;
};

}  // namespace hazards
