// A training dummy: a level target that takes hits through ICanTakeDamage, flashes when hit and
// breaks when its health is gone, dropping what its drop table (EnemySpawnItem) holds.
// Depends on: platform render/fx, platformer ICanTakeDamage, EnemySpawnItem, GameManager,
// SoundManager.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platformer/ICanTakeDamage.h"

namespace platformer {

class TrainingDummy : public sd::Behaviour, public ICanTakeDamage {
 public:
  int health = 60;
  int pointOnBreak = 100;  // added to the level's points when it breaks
  sd::Color hitColor{1, 0.35f, 0.35f, 1};
  std::shared_ptr<sd::AudioClip> hitSound, breakSound;
  sd::Ref<sd::SceneObject> breakEffect;
  int lastDamage = 0;  // runtime: the last hit's damage

  void TakeDamage(int damage, sd::Vec2 force, sd::SceneObject* instigator,
                  sd::Vec3 hitPoint) override;

  static void Describe(sd::TypeInfo<TrainingDummy>& t);

 private:
  sd::Routine Flash();
  void Break();
};

}  // namespace platformer
