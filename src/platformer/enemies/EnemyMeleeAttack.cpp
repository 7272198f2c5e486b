// Enemy melee blow.
#include "platformer/enemies/EnemyMeleeAttack.h"

#include "platform/core/Reflection.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platformer/ICanTakeDamage.h"
#include "platformer/SoundManager.h"
#include "platformer/enemies/Enemy.h"

namespace platformer {

namespace {
// The point of a collider's box nearest to the blow's centre: where the blow lands.
sd::Vec2 TouchPoint(const sd::Collider& collider, sd::Vec2 centre) {
  // The centre is clamped to the box on each axis separately. With a box from x 2 to 3, a centre
  // at x 1.5 gives 2, while one at x 2.4 stays 2.4, so a centre inside the box is its own touch
  // point.
  const sd::Rect box = collider.bounds();
  return {std::clamp(centre.x, box.x, box.x + box.width),
          std::clamp(centre.y, box.y, box.y + box.height)};
}
}  // namespace

// The registered strings are separate from the C++ names, so renaming a member does not change the
// name it is registered under. lastShoot is not registered.
void EnemyMeleeAttack::Describe(sd::TypeInfo<EnemyMeleeAttack>& t) {
  t.Field("targetPlayer", &EnemyMeleeAttack::targetPlayer)
      .Field("checkPoint", &EnemyMeleeAttack::checkPoint)
      .Field("meleePoint", &EnemyMeleeAttack::meleePoint)
      .Field("detectDistance", &EnemyMeleeAttack::detectDistance, sd::FieldRange::NonNegative)
      .Field("meleeRate", &EnemyMeleeAttack::meleeRate, sd::FieldRange::NonNegative)
      .Field("MeleeObj", &EnemyMeleeAttack::MeleeObj)
      .Field("meleeAttackZone", &EnemyMeleeAttack::meleeAttackZone, sd::FieldRange::NonNegative)
      .Field("meleeDamage", &EnemyMeleeAttack::meleeDamage)
      .Field("soundAttacks", &EnemyMeleeAttack::soundAttacks)
      .Method("Action", &EnemyMeleeAttack::Action)
      .Method("Check4Hit", &EnemyMeleeAttack::Check4Hit);
}

// Only asks and changes nothing; Action restarts the rate. The comparison is strict: with
// meleeRate 1 and lastShoot 3, a strike is refused at 4.0 and allowed just after. As lastShoot
// begins at 0, the clock itself must pass meleeRate before the first strike.
bool EnemyMeleeAttack::AllowAction() const {
  return sd::Time::time() - lastShoot > meleeRate;
}

bool EnemyMeleeAttack::CheckPlayer(bool isFacingRight) const {
  const sd::Vec2 origin = (checkPoint ? *checkPoint : transform()).position().xy();
  const sd::Vec2 ahead{isFacingRight ? 1.0f : -1.0f, 0};
  return static_cast<bool>(sd::Physics::Raycast(origin, ahead, detectDistance, targetPlayer));
}

void EnemyMeleeAttack::Action() {
  lastShoot = sd::Time::time();
}

void EnemyMeleeAttack::OnOwnerStart(Enemy& owner) {
  if (MeleeObj) MeleeObj->SetActive(owner.attackType == ATTACKTYPE::MELEE);
}

// Starts a strike but deals no damage; that waits for AnimEvent, which runs Check4Hit. A later
// call that finds the rate still running, or nobody ahead, puts an attacking owner back to walking
// and leaves other states alone.
void EnemyMeleeAttack::CheckAttack(Enemy& owner) {
  if (AllowAction() && CheckPlayer(owner.isFacingRight())) {
    owner.SetEnemyState(ENEMYSTATE::ATTACK);
    Action();
    owner.AnimSetTrigger("melee");
  } else if (owner.enemyState == ENEMYSTATE::ATTACK) {
    owner.SetEnemyState(ENEMYSTATE::WALK);
  }
}

void EnemyMeleeAttack::Check4Hit() {
  const sd::Vec2 centre = (meleePoint ? *meleePoint : transform()).position().xy();
  for (sd::Collider* hit : sd::Physics::OverlapCircleAll(centre, meleeAttackZone, targetPlayer)) {
    auto* victim = hit->gameObject().GetComponent<ICanTakeDamage>();
    // Colliders on the target layers without ICanTakeDamage are passed over and do not use up the
    // blow.
    if (!victim) continue;
    const sd::Vec2 at = TouchPoint(*hit, centre);
    victim->TakeDamage(meleeDamage, {0, 0}, &gameObject(), {at.x, at.y, 0});
    // One blow hurts one victim at most, so a character with several colliders in the circle is
    // not hurt twice.
    break;
  }
  SoundManager::PlaySfx(soundAttacks);
}

}  // namespace platformer
