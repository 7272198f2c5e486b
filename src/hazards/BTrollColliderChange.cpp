// The troll's one-time collider swap.
#include "hazards/BTrollColliderChange.h"

#include "platform/core/Reflection.h"

#include "platform/core/Log.h"

namespace hazards {

void BTrollColliderChange::Describe(sd::TypeInfo<BTrollColliderChange>& t) {
  t.Field("animator", &BTrollColliderChange::animator)
      .Field("walkingCollider", &BTrollColliderChange::walkingCollider)
      .Field("attackingCollider", &BTrollColliderChange::attackingCollider);
}

void BTrollColliderChange::Update() {
  if (hasChanged) return;
  if (!animator || !walkingCollider || !attackingCollider) {
    sd::Log::Warning("BTrollColliderChange: animator or a collider is not set; no switch");
    SetEnabled(false);  // nothing will ever be there to switch: say so once
    return;
  }
  if (!animator->IsCurrentStateTag(WALKING_TAG)) return;
  attackingCollider->SetEnabled(false);
  walkingCollider->SetEnabled(true);
  hasChanged = true;
}

}  // namespace hazards
