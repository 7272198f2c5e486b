// A critter that dies from any hit: it leaves its effect, plays its sound, drops what its drop
// table (EnemySpawnItem) holds and is gone. What moves it is another component.
// Depends on: platform core, platformer ICanTakeDamage, EnemySpawnItem, SoundManager.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platformer/ICanTakeDamage.h"

namespace hazards {

class MonsterUpDown : public sd::Behaviour, public platformer::ICanTakeDamage {
 public:
  sd::Ref<sd::SceneObject> destroyFX;  // copied where the critter was, unrotated
  std::shared_ptr<sd::AudioClip> deadSound;

  void TakeDamage(int damage, sd::Vec2 force, sd::SceneObject* instigator,
                  sd::Vec3 hitPoint) override;

  static void Describe(sd::TypeInfo<MonsterUpDown>& t);
};

}  // namespace hazards
