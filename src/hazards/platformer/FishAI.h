// A fish that dies from any hit: it leaves its effect turned as the fish was, plays its sound,
// drops what its drop table (EnemySpawnItem) holds and is gone. What moves it is another
// component.
// Depends on: platform core, platformer ICanTakeDamage, EnemySpawnItem, SoundManager.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platformer/ICanTakeDamage.h"

namespace hazards {

class FishAI : public sd::Behaviour, public platformer::ICanTakeDamage {
 public:
  sd::Ref<sd::SceneObject> DestroyEffect;  // copied where the fish was, with its rotation
  std::shared_ptr<sd::AudioClip> deadSound;
  float deadSoundVolume = 0.5f;

  void TakeDamage(int damage, sd::Vec2 force, sd::SceneObject* instigator,
                  sd::Vec3 hitPoint) override;

  static void Describe(sd::TypeInfo<FishAI>& t);
};

}  // namespace hazards
