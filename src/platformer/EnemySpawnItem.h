// The drop table of an enemy, boss or treasure: random drops tried a number of times, and a
// guaranteed drop, each a pickup launched from where the owner died.
// Depends on: platformer ItemType, SoundManager.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace platformer {

class EnemySpawnItem : public sd::Behaviour {
 public:
  bool useSpawn = true;
  int spawnNumber = 1;
  float chanceSpawn = 0.5f;
  std::vector<sd::Ref<sd::SceneObject>> randomChanceItem;  // ItemType templates
  bool useForceSpawnItem = true;
  std::vector<sd::Ref<sd::SceneObject>> forceSpawnRandomItem;  // ItemType templates
  sd::Ref<sd::SceneObject> forceSpawnObj;
  std::shared_ptr<sd::AudioClip> sound;
  sd::Vec2 localOffset{0, 1};
  sd::Vec2 spawnForce{0, 3};

  void SpawnItem();

  static void Describe(sd::TypeInfo<EnemySpawnItem>& t);

 private:
  sd::Vec3 DropPoint() const;
  void Drop(const sd::Ref<sd::SceneObject>& item) const;
};

}  // namespace platformer
