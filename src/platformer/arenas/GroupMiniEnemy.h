// One group of an arena's enemies: the objects that are released together.
// Depends on: platform core.
#pragma once

#include <vector>

#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfoFwd.h"

namespace platformer {

struct GroupMiniEnemy {
  std::vector<sd::Ref<sd::SceneObject>> miniGroup;  // missing entries are skipped

  static void Describe(sd::TypeInfo<GroupMiniEnemy>& t);
};

}  // namespace platformer
