// Drop table.
#include "platformer/EnemySpawnItem.h"

#include "platform/core/Reflection.h"

#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platformer/ItemType.h"
#include "platformer/SoundManager.h"

namespace platformer {

// Rolls and launches the items an owner leaves behind. SpawnItem makes the random tries first and
// the guaranteed drops after them, and Drop creates, launches and switches on each chosen pickup.
void EnemySpawnItem::Describe(sd::TypeInfo<EnemySpawnItem>& t) {
  t.Field("useSpawn", &EnemySpawnItem::useSpawn)
      .Field("spawnNumber", &EnemySpawnItem::spawnNumber)
      .Field("chanceSpawn", &EnemySpawnItem::chanceSpawn)
      .Field("randomChanceItem", &EnemySpawnItem::randomChanceItem)
      .Field("useForceSpawnItem", &EnemySpawnItem::useForceSpawnItem)
      .Field("forceSpawnRandomItem", &EnemySpawnItem::forceSpawnRandomItem)
      .Field("forceSpawnObj", &EnemySpawnItem::forceSpawnObj)
      .Field("sound", &EnemySpawnItem::sound)
      .Field("localOffset", &EnemySpawnItem::localOffset)
      .Field("spawnForce", &EnemySpawnItem::spawnForce)
      .Method("SpawnItem", &EnemySpawnItem::SpawnItem);
}

// The offset is added along the world axes, so the owner's rotation and scale do not affect it. An
// owner at (4, 2) with the default offset drops at (4, 3).
sd::Vec3 EnemySpawnItem::DropPoint() const {
  const sd::Vec3 p = transform().position();
  return {p.x + localOffset.x, p.y + localOffset.y, p.z};
}

void EnemySpawnItem::Drop(const sd::Ref<sd::SceneObject>& item) const {
  if (!item) return;
  sd::SceneObject& copy = sd::Instantiate(*item, DropPoint());
  // The launch is set up before the copy is switched on; a template without an ItemType is still
  // dropped, just not launched.
  if (auto* pickup = copy.GetComponent<ItemType>()) pickup->Init(true, spawnForce);
  copy.SetActive(true);  // a template kept switched off in the scene gives a live copy
}

void EnemySpawnItem::SpawnItem() {
  if (useSpawn) {
    for (int i = 0; i < spawnNumber; ++i) {
      if (randomChanceItem.empty()) continue;
      // Each try is rolled separately, and a chance of 0 drops nothing. Three tries at 0.5 give
      // 1.5 items on average, and the same item can come up twice.
      if (sd::Random::value() >= chanceSpawn) continue;
      const int index = sd::Random::Range(0, static_cast<int>(randomChanceItem.size()));
      Drop(randomChanceItem[static_cast<size_t>(index)]);
    }
  }
  if (useForceSpawnItem) {
    // Created as it is, without a launch or a change to its active state, and in addition to the
    // random pick below.
    if (forceSpawnObj) sd::Instantiate(*forceSpawnObj, DropPoint());
    if (!forceSpawnRandomItem.empty()) {
      const int index = sd::Random::Range(0, static_cast<int>(forceSpawnRandomItem.size()));
      Drop(forceSpawnRandomItem[static_cast<size_t>(index)]);
    }
  }
  if (useSpawn || useForceSpawnItem) SoundManager::PlaySfx(sound);
}

}  // namespace platformer
