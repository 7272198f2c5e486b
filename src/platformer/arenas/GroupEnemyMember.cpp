// Arena membership of a placed enemy.
#include "platformer/arenas/GroupEnemyMember.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platformer/arenas/GroupEnemySystem.h"

namespace platformer {

void GroupEnemyMember::Describe(sd::TypeInfo<GroupEnemyMember>& t) {
  t.Field("arena", &GroupEnemyMember::arena).Field("group", &GroupEnemyMember::group);
}

// At start, when the map's references are set and a frame before the arena sets its groups up.
void GroupEnemyMember::Start() {
  auto* system = arena ? arena->GetComponent<GroupEnemySystem>() : nullptr;
  if (!system) {
    sd::Log::Error("GroupEnemyMember \"" + gameObject().name +
                   "\": its arena has no GroupEnemySystem");
    return;
  }
  system->Enlist(gameObject(), group);
}

}  // namespace platformer
