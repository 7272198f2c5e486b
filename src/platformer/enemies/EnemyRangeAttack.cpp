// Enemy shot.
#include "platformer/enemies/EnemyRangeAttack.h"

#include "platform/core/Reflection.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/fx/ObjectPool.h"
#include "platformer/GameManager.h"
#include "platformer/Player.h"
#include "platformer/Projectile.h"
#include "platformer/SoundManager.h"
#include "platformer/enemies/AimHelperEnemy.h"
#include "platformer/enemies/Enemy.h"

namespace platformer {

// Fires an enemy's pooled projectiles in two steps: CheckAttack claims the fire rate and starts
// the shoot animation, and the animation's event then reaches Shoot, which runs ShootRoutine for a
// single shot. A burst is therefore several passes through both steps, not a loop. The passes are
// tied together by multiShootCounter, which counts the shots so far, and lastShoot, which the
// routine clears to let the next shot of the burst through early.
void EnemyRangeAttack::Describe(sd::TypeInfo<EnemyRangeAttack>& t) {
  t.Field("allowAimPlayer", &EnemyRangeAttack::allowAimPlayer)
      .Field("firePoint", &EnemyRangeAttack::firePoint)
      .Field("bulletSpeed", &EnemyRangeAttack::bulletSpeed, sd::FieldRange::NonNegative)
      .Field("damage", &EnemyRangeAttack::damage)
      .Field("bullet", &EnemyRangeAttack::bullet)
      .Field("shootingRate", &EnemyRangeAttack::shootingRate, sd::FieldRange::NonNegative)
      .Field("multiShoot", &EnemyRangeAttack::multiShoot, sd::FieldRange::Positive)
      .Field("multiShootRate", &EnemyRangeAttack::multiShootRate, sd::FieldRange::NonNegative)
      .Field("soundAttack", &EnemyRangeAttack::soundAttack)
      .Method("Shoot", &EnemyRangeAttack::Shoot);
}

// Unlike a plain query, a successful call uses up the permission: a second call straight after it
// returns false while shootingRate is 0 or more. Call it only when a shot will follow.
bool EnemyRangeAttack::AllowAction() {
  if (sd::Time::time() - lastShoot <= shootingRate) return false;
  lastShoot = sd::Time::time();
  return true;
}

void EnemyRangeAttack::CheckAttack(Enemy& owner) {
  if (!AllowAction()) return;
  owner.SetEnemyState(ENEMYSTATE::ATTACK);
  owner.AnimSetTrigger("shoot");
  owner.DetectPlayer(0);
}

void EnemyRangeAttack::AnimEvent(Enemy& owner) {
  Shoot(owner.isFacingRight());
}

void EnemyRangeAttack::Shoot(bool isFacingRight) {
  StartRoutine(ShootRoutine(isFacingRight));
}

// Returns degrees, which ShootRoutine uses both for the sprite's rotation and, turned into
// radians, for the direction. Without a game manager or a player it falls back to straight ahead,
// as it does when allowAimPlayer is off.
float EnemyRangeAttack::ShotAngle(sd::Vec2 from, bool isFacingRight) const {
  const Player* hero = GameManager::Instance ? GameManager::Instance->Player.get() : nullptr;
  if (allowAimPlayer && hero)
    return AimHelperEnemy::Aim(from, hero->transform().position().xy(), isFacingRight);
  return isFacingRight ? 0.0f : 180.0f;
}

// The shot flies along its aim at bulletSpeed: the projectile gets the aimed direction and no
// added drift, as the character's own darts do.
sd::Routine EnemyRangeAttack::ShootRoutine(bool isFacingRight) {
  constexpr float kDegToRad = 0.0174532925f;
  const sd::Vec3 muzzle = (firePoint ? *firePoint : transform()).position();
  const float angle = ShotAngle(muzzle.xy(), isFacingRight);
  if (bullet) {
    sd::SceneObject& shot = sd::ObjectPool::GetNextObject(*bullet, false);
    // The shot is placed, turned and initialised before it is switched on, so a reused projectile
    // does not become active with the position or aim of its previous flight.
    shot.transform().SetPosition(muzzle);
    shot.transform().SetRotation(angle);
    if (auto* projectile = shot.GetComponent<Projectile>())
      projectile->Initialize(&gameObject(),
                             {std::cos(angle * kDegToRad), std::sin(angle * kDegToRad)}, {0, 0},
                             false, false, damage, bulletSpeed);
    shot.SetActive(true);
    SoundManager::PlaySfx(soundAttack);
  }
  // Counted even when no bullet is set, so the burst still runs its course.
  multiShootCounter += 1;
  if (multiShootCounter < multiShoot) {
    co_await sd::Seconds{multiShootRate};
    // With lastShoot at 0, AllowAction passes as soon as the clock itself exceeds shootingRate: at
    // time 10 with a rate of 2, 10 - 0 > 2. For multiShoot 3, the first and second shots come
    // through here and the third takes the other branch, where lastShoot is kept and the full
    // shootingRate applies before the next burst.
    lastShoot = 0;
  } else {
    multiShootCounter = 0;
  }
}

}  // namespace platformer
