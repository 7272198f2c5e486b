// Puts its enemy into a group of an arena when it starts: how a level map, whose objects have no
// children and whose properties hold no lists, fills an arena's groups (on the enemy: the arena
// object and the group number, counted from 1).
// Depends on: platform core, platformer arenas GroupEnemySystem.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace platformer {

class GroupEnemyMember : public sd::Behaviour {
 public:
  sd::Ref<sd::SceneObject> arena;
  int group = 1;

  static void Describe(sd::TypeInfo<GroupEnemyMember>& t);

  void Start() override;
};

}  // namespace platformer
