// Walking bomb.
#include "platformer/enemies/EnemyBomberAttack.h"

#include "platform/core/Reflection.h"

#include <limits>

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platformer/EnemySpawnItem.h"
#include "platformer/enemies/Enemy.h"
#include "platformer/enemies/IExplosive.h"

namespace platformer {

// Polls a small circle for a target once armed, burns a fuse, then sets off a copy of its mine and
// kills its carrier. Attack arms it, Update hands over to LightFuse at the first overlap, and Fuse
// waits before calling BlowUp. The carrier's death reaches BlowUp directly, with or without a lit
// fuse, and isBlewUp holds both paths to one blast. Without an Enemy on the object the bomb still
// works but has no carrier to animate or kill.
void EnemyBomberAttack::Describe(sd::TypeInfo<EnemyBomberAttack>& t) {
  t.Field("targetPlayer", &EnemyBomberAttack::targetPlayer)
      .Field("checkPoint", &EnemyBomberAttack::checkPoint)
      .Field("checkRadius", &EnemyBomberAttack::checkRadius, sd::FieldRange::NonNegative)
      .Field("enemyBomb", &EnemyBomberAttack::enemyBomb)
      .Field("damageMax", &EnemyBomberAttack::damageMax)
      .Field("damageRadius", &EnemyBomberAttack::damageRadius, sd::FieldRange::NonNegative)
      .Field("allowCheckTarget", &EnemyBomberAttack::allowCheckTarget)
      .Field("delayBlowUp", &EnemyBomberAttack::delayBlowUp, sd::FieldRange::NonNegative)
      .Field("soundActiveBomb", &EnemyBomberAttack::soundActiveBomb)
      .Method("Attack", &EnemyBomberAttack::Attack)
      .Method("BlowUp", &EnemyBomberAttack::BlowUp);
}

void EnemyBomberAttack::Start() {
  ownerEnemy = GetComponent<Enemy>();
}

void EnemyBomberAttack::Attack() {
  allowCheckTarget = true;
}

void EnemyBomberAttack::Update() {
  if (!allowCheckTarget || isBlowingUp) return;
  const sd::Vec2 at = (checkPoint ? *checkPoint : transform()).position().xy();
  if (!sd::Physics::OverlapCircle(at, checkRadius, targetPlayer)) return;
  // Disarmed before the template check, so a missing enemyBomb is logged once per arming and not
  // on each frame.
  allowCheckTarget = false;
  if (!enemyBomb) {
    sd::Log::Error("MUST PLACE THE EXPLOSION BOMB");
    return;
  }
  LightFuse();
}

// The fuse is the bomber's warning: it stands, blinks and hisses for delayBlowUp seconds.
void EnemyBomberAttack::LightFuse() {
  // From here on Update returns early, so arming again during the fuse cannot light a second one.
  isBlowingUp = true;
  if (ownerEnemy) {
    ownerEnemy->SetEnemyState(ENEMYSTATE::IDLE);
    ownerEnemy->AnimSetTrigger("bomberBlinking");
  }
  auto& hiss = gameObject().AddComponent<sd::AudioSource>();
  hiss.playOnAwake = false;
  hiss.clip = soundActiveBomb;
  if (soundActiveBomb) hiss.Play();
  fuse_ = StartRoutine(Fuse());
}

sd::Routine EnemyBomberAttack::Fuse() {
  co_await sd::Seconds{delayBlowUp};
  // Cleared first so that BlowUp does not stop the very routine that is calling it; the damage to
  // the carrier still has to follow.
  fuse_ = 0;
  if (isBlewUp) co_return;
  BlowUp();
  // 2^31 as a float truncates to the largest int: nothing survives it.
  if (ownerEnemy)
    ownerEnemy->TakeDamage(static_cast<float>(std::numeric_limits<int>::max()), {0, 0},
                           &gameObject(), transform().position().xy(), BulletFeature::Explosion);
}

void EnemyBomberAttack::BlowUp() {
  if (isBlewUp) return;
  // Set before the blast, so a call that comes back through OnOwnerDeath finds it true and does
  // nothing.
  isBlewUp = true;
  allowCheckTarget = false;
  if (fuse_ != 0) StopRoutine(fuse_);
  fuse_ = 0;
  if (enemyBomb) {
    sd::SceneObject& mine = sd::Instantiate(*enemyBomb, transform().position());
    mine.SetActive(true);  // templates kept in a level wait switched off
    if (auto* charge = mine.GetComponent<IExplosive>()) charge->Init(true, damageMax, damageRadius);
  }
  if (auto* drops = GetComponent<EnemySpawnItem>()) drops->SpawnItem();
}

}  // namespace platformer
