// The character's melee weapon: a short combo whose steps advance only until the combo ends (at
// the end of the swing animation, or comboTime after the last step at the latest), and a swing that
// hurts what it reaches (the first target, or every one) and sends enemy darts back. Depends on:
// platform physics/fx, platformer ICanTakeDamage, Projectile, GameManager, GlobalValue,
// SoundManager.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Layers.h"
#include "platform/core/TypeInfoFwd.h"

namespace platformer {

class MeleeAttack : public sd::Behaviour {
 public:
  sd::LayerMask CollisionMask;
  bool multiDamage = false;
  int damageToGive = 0;
  int extraDamage = 0;  // the "sword" upgrade, read at start
  sd::Vec2 pushObject;
  sd::Ref<sd::Transform> MeleePoint;
  float areaSize = 0;
  std::shared_ptr<sd::AudioClip> soundCombo1, soundCombo2;
  sd::Ref<sd::SceneObject> hitEffect;
  int combo = 2;
  float comboTime = 0.5f;
  bool playEarthQuakeOnHit = true;
  float _eqTime = 0.1f, _eqSpeed = 60, _eqSize = 1.5f;
  int currentCombo = 0;

  void Attack();
  void Check4Hit();
  void PlaySoundAttack(int step);
  void ComboEnd();

  static void Describe(sd::TypeInfo<MeleeAttack>& t);

  void Start() override;
};

}  // namespace platformer
