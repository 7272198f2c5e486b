// The arena group record.
#include "platformer/arenas/GroupMiniEnemy.h"

#include "platform/core/Reflection.h"

namespace platformer {

void GroupMiniEnemy::Describe(sd::TypeInfo<GroupMiniEnemy>& t) {
  t.Field("miniGroup", &GroupMiniEnemy::miniGroup);
}

}  // namespace platformer
