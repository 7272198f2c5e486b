// A walking bomb: once armed by its carrier it watches a small circle for the character, then
// blinks and hisses for its fuse and goes off through a copy of its mine, taking the carrier with
// it and dropping the carrier's items. Killing the carrier sets it off too, once.
// Depends on: platform core/physics/audio, platformer EnemySpawnItem, IExplosive, Enemy.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Layers.h"
#include "platform/core/TypeInfoFwd.h"
#include "platformer/enemies/IEnemyAttack.h"

namespace platformer {

class EnemyBomberAttack : public sd::Behaviour, public IEnemyAttack {
 public:
  sd::LayerMask targetPlayer;
  sd::Ref<sd::Transform> checkPoint;  // own transform when unset
  float checkRadius = 2;
  sd::Ref<sd::SceneObject> enemyBomb;  // the mine template; its IExplosive makes the blast
  int damageMax = 100;
  float damageRadius = 5;
  bool allowCheckTarget = false;  // armed: watching for the character
  float delayBlowUp = 1;          // the fuse, seconds
  std::shared_ptr<sd::AudioClip> soundActiveBomb;
  bool isBlowingUp = false, isBlewUp = false;
  sd::Ref<Enemy> ownerEnemy;  // the carrier, found on the object at start

  // Arms the bomb.
  void Attack();
  // Goes off now, once: the mine's blast at the carrier and the carrier's drops.
  void BlowUp();

  // The carrier's side: seeing the character arms the bomb; its death sets it off.
  ATTACKTYPE AttackKind() const override { return ATTACKTYPE::BOMBER; }
  void CheckAttack(Enemy&) override { Attack(); }
  void OnOwnerDeath(Enemy&, bool) override { BlowUp(); }

  static void Describe(sd::TypeInfo<EnemyBomberAttack>& t);

  void Start() override;
  void Update() override;

 private:
  void LightFuse();
  sd::Routine Fuse();

  sd::RoutineId fuse_{};
};

}  // namespace platformer
