// Fish that dies from any hit.
#include "hazards/platformer/FishAI.h"

#include "platform/core/Reflection.h"

#include "platform/core/World.h"
#include "platformer/EnemySpawnItem.h"
#include "platformer/SoundManager.h"

namespace hazards {

// Handles the death of a fish: a single TakeDamage call is fatal whatever its amount, and the
// effect, sound and drops are produced before the object is destroyed.
void FishAI::Describe(sd::TypeInfo<FishAI>& t) {
  t.Field("DestroyEffect", &FishAI::DestroyEffect)
      .Field("deadSound", &FishAI::deadSound)
      .Field("deadSoundVolume", &FishAI::deadSoundVolume, sd::FieldRange::NonNegative);
}

void FishAI::TakeDamage(int, sd::Vec2, sd::SceneObject*, sd::Vec3) {
  // An object already marked for destruction can still be hit; without this check a second hit
  // would repeat the effect, sound and drops.
  if (gameObject().destroyPending()) return;
  if (DestroyEffect)
    sd::Instantiate(*DestroyEffect, transform().position(), transform().eulerAngles())
        .SetActive(true);
  platformer::SoundManager::PlaySfx(deadSound, deadSoundVolume);
  if (auto* drops = GetComponent<platformer::EnemySpawnItem>()) drops->SpawnItem();
  sd::Destroy(&gameObject());
}

}  // namespace hazards
