// The flame of the boss's super attack: it finds the ground under the character, waits there
// (its warning particles showing) and then burns for a while; a character inside is hurt once.
// Depends on: platform core/physics, platformer GameManager, Player, SoundManager.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Layers.h"
#include "platform/core/TypeInfoFwd.h"

namespace sd {
class BoxCollider;
class Collider;
}  // namespace sd

namespace platformer {

class Boss_SuperAttackFlame : public sd::Behaviour {
 public:
  enum class EffectType { Effect1, Effect2, Effect3 };

  sd::LayerMask layerGround;
  float timeOn = 1, timeOff = 1.5f;
  int damage = 20;
  sd::Ref<sd::SceneObject> beginParticSys;
  EffectType effectChoose = EffectType::Effect1;
  sd::Ref<sd::SceneObject> FX1, FX2, FX3;
  bool hitPlayer = false;
  std::shared_ptr<sd::AudioClip> sound;

  static void Describe(sd::TypeInfo<Boss_SuperAttackFlame>& t);

  void Start() override;
  void OnTriggerEnter(sd::Collider& other) override;

 private:
  void TurnOn();
  void TurnOff();
  sd::SceneObject* Chosen() const;

  sd::BoxCollider* box_ = nullptr;
};

}  // namespace platformer
