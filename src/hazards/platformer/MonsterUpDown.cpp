// Critter that dies from any hit.
#include "hazards/platformer/MonsterUpDown.h"

#include "platform/core/Reflection.h"

#include "platform/core/World.h"
#include "platformer/EnemySpawnItem.h"
#include "platformer/SoundManager.h"

namespace hazards {

void MonsterUpDown::Describe(sd::TypeInfo<MonsterUpDown>& t) {
  t.Field("destroyFX", &MonsterUpDown::destroyFX).Field("deadSound", &MonsterUpDown::deadSound);
}

void MonsterUpDown::TakeDamage(int, sd::Vec2, sd::SceneObject*, sd::Vec3) {
  if (gameObject().destroyPending()) return;
  // A template kept switched off in the scene gives a live copy.
  if (destroyFX) sd::Instantiate(*destroyFX, transform().position()).SetActive(true);
  platformer::SoundManager::PlaySfx(deadSound);
  if (auto* drops = GetComponent<platformer::EnemySpawnItem>()) drops->SpawnItem();
  sd::Destroy(&gameObject());
}

}  // namespace hazards
