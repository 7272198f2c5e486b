// An enemy's shot: pooled projectiles from its muzzle, aimed at the character or straight ahead,
// in bursts of multiShoot shots multiShootRate apart with shootingRate between bursts.
// Depends on: platform core/fx, platformer Projectile, GameManager, Player, SoundManager,
// AimHelperEnemy.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platformer/enemies/IEnemyAttack.h"

namespace platformer {

class EnemyRangeAttack : public sd::Behaviour, public IEnemyAttack {
 public:
  bool allowAimPlayer = true;
  sd::Ref<sd::Transform> firePoint;  // own transform when unset
  float bulletSpeed = 10;
  int damage = 30;
  sd::Ref<sd::SceneObject> bullet;  // a Projectile template, taken from the pool
  float shootingRate = 2;
  int multiShoot = 1;
  float multiShootRate = 0.2f;
  std::shared_ptr<sd::AudioClip> soundAttack;
  float lastShoot = 0;
  int multiShootCounter = 0;

  // True when more than shootingRate seconds passed since the last shot; the rate then restarts.
  bool AllowAction();
  // Fires one shot of the burst (the shoot animation's event).
  void Shoot(bool isFacingRight);

  // The carrier's side: when allowed, it stands to shoot; the shoot frame fires.
  ATTACKTYPE AttackKind() const override { return ATTACKTYPE::RANGE; }
  void CheckAttack(Enemy& owner) override;
  void AnimEvent(Enemy& owner) override;

  static void Describe(sd::TypeInfo<EnemyRangeAttack>& t);

 private:
  sd::Routine ShootRoutine(bool isFacingRight);
  float ShotAngle(sd::Vec2 from, bool isFacingRight) const;
};

}  // namespace platformer
