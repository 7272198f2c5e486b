// An enemy's close blow: a short look ahead decides whether the character is within reach, the
// strike animation's hit frame hurts what the blow's circle touches, and one of the swing sounds
// plays whether it landed or not.
// Depends on: platform core/physics, platformer ICanTakeDamage, SoundManager.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Layers.h"
#include "platform/core/TypeInfoFwd.h"
#include "platformer/enemies/IEnemyAttack.h"

namespace platformer {

class EnemyMeleeAttack : public sd::Behaviour, public IEnemyAttack {
 public:
  sd::LayerMask targetPlayer;
  sd::Ref<sd::Transform> checkPoint;  // origin of the reach check; own transform when unset
  sd::Ref<sd::Transform> meleePoint;  // centre of the blow; own transform when unset
  float detectDistance = 1;
  float meleeRate = 1;
  float lastShoot = 0;
  sd::Ref<sd::SceneObject> MeleeObj;  // the weapon, shown only on melee enemies
  float meleeAttackZone = 0.7f;
  int meleeDamage = 20;
  std::vector<std::shared_ptr<sd::AudioClip>> soundAttacks;

  // True when more than meleeRate seconds passed since the last strike.
  bool AllowAction() const;
  // Whether the character stands within detectDistance ahead of checkPoint.
  bool CheckPlayer(bool isFacingRight) const;
  // A strike begins: the rate counts from now.
  void Action();
  // The hit frame: hurts the first damageable thing within the blow's circle, then plays a
  // swing sound (hit or miss).
  void Check4Hit();

  // The carrier's side: strike when allowed and within reach, else walk on; the hit frame.
  ATTACKTYPE AttackKind() const override { return ATTACKTYPE::MELEE; }
  void OnOwnerStart(Enemy& owner) override;
  void CheckAttack(Enemy& owner) override;
  void AnimEvent(Enemy&) override { Check4Hit(); }

  static void Describe(sd::TypeInfo<EnemyMeleeAttack>& t);
};

}  // namespace platformer
