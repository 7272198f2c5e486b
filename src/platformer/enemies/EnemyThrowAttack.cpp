// Enemy thrown charge.
#include "platformer/enemies/EnemyThrowAttack.h"

#include "platform/core/Reflection.h"

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/fx/ObjectPool.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBody.h"
#include "platformer/Grenade.h"
#include "platformer/SoundManager.h"
#include "platformer/enemies/Enemy.h"

namespace sd {
// Lets an enemy throw charges on a timer, either when the player is near or unconditionally,
// depending on ThrowAction, whose names are listed here. CheckAttack and AutoAttack both decide on
// a throw, restart the rate through Action and start the throw animation; the charge itself
// appears only when the animation's event reaches Throw. The two deciders share lastShoot, so a
// throw begun by one also holds back the other. This specialisation stands ahead of Describe
// because C++ wants it declared before anything uses it.
template <>
struct EnumMembers<platformer::EnemyThrowAttack::ThrowAction> {
  static constexpr std::pair<const char*, platformer::EnemyThrowAttack::ThrowAction> list[] = {
      {"WaitPlayerInRange", platformer::EnemyThrowAttack::ThrowAction::WaitPlayerInRange},
      {"ThrowAuto", platformer::EnemyThrowAttack::ThrowAction::ThrowAuto}};
};
}  // namespace sd

namespace platformer {

void EnemyThrowAttack::Describe(sd::TypeInfo<EnemyThrowAttack>& t) {
  t.Field("throwAction", &EnemyThrowAttack::throwAction)
      .Field("angleThrow", &EnemyThrowAttack::angleThrow)
      .Field("throwForce", &EnemyThrowAttack::throwForce)
      .Field("addTorque", &EnemyThrowAttack::addTorque)
      .Field("throwRate", &EnemyThrowAttack::throwRate, sd::FieldRange::NonNegative)
      .Field("throwPosition", &EnemyThrowAttack::throwPosition)
      .Field("_Grenade", &EnemyThrowAttack::_Grenade)
      .Field("delayWhenContactGround", &EnemyThrowAttack::delayWhenContactGround,
             sd::FieldRange::NonNegative)
      .Field("makeDamage", &EnemyThrowAttack::makeDamage)
      .Field("radius", &EnemyThrowAttack::radius, sd::FieldRange::NonNegative)
      .Field("soundAttack", &EnemyThrowAttack::soundAttack)
      .Field("fireFX", &EnemyThrowAttack::fireFX)
      .Field("targetPlayer", &EnemyThrowAttack::targetPlayer)
      .Field("checkPoint", &EnemyThrowAttack::checkPoint)
      .Field("radiusDetectPlayer", &EnemyThrowAttack::radiusDetectPlayer,
             sd::FieldRange::NonNegative)
      .Method("Action", &EnemyThrowAttack::Action)
      .Method("Throw", &EnemyThrowAttack::Throw);
}

bool EnemyThrowAttack::AllowAction() const {
  return sd::Time::time() - lastShoot > throwRate;
}

// Tests a full circle around checkPoint, so a player behind the thrower counts as well; facing
// plays no part. ThrowAuto answers before any physics query is made.
bool EnemyThrowAttack::CheckPlayer() const {
  if (throwAction == ThrowAction::ThrowAuto) return true;
  const sd::Vec2 at = (checkPoint ? *checkPoint : transform()).position().xy();
  return sd::Physics::OverlapCircle(at, radiusDetectPlayer, targetPlayer) != nullptr;
}

void EnemyThrowAttack::CheckAttack(Enemy& owner) {
  // While the rate is running the owner's state is left untouched, so a throw in progress is not
  // cut short from here.
  if (!AllowAction()) return;
  // ATTACK is set before the player is looked for, so a failed look passes through ATTACK and ends
  // in WALK within the same call.
  owner.SetEnemyState(ENEMYSTATE::ATTACK);
  if (CheckPlayer()) {
    Action();
    owner.AnimSetTrigger("throw");
  } else {
    owner.SetEnemyState(ENEMYSTATE::WALK);
  }
}

void EnemyThrowAttack::AnimEvent(Enemy& owner) {
  Throw(owner.isFacingRight());
}

// CheckPlayer is not needed here, since it is true for ThrowAuto anyway. Unlike CheckAttack, this
// never sends the owner back to walking.
void EnemyThrowAttack::AutoAttack(Enemy& owner) {
  if (throwAction != ThrowAction::ThrowAuto || !AllowAction()) return;
  owner.SetEnemyState(ENEMYSTATE::ATTACK);
  Action();
  owner.AnimSetTrigger("throw");
}

void EnemyThrowAttack::Action() {
  if (_Grenade) lastShoot = sd::Time::time();
}

// Facing left the charge leaves at 135 degrees whatever angleThrow is: the thrower's arm reaches
// back over its shoulder.
void EnemyThrowAttack::Throw(bool isFacingRight) {
  if (!_Grenade) return;
  const sd::Vec3 hand = (throwPosition ? *throwPosition : transform()).position();
  // The charge is a new copy for each throw, while the launch effect below comes from the pool.
  sd::SceneObject& charge = sd::Instantiate(*_Grenade, hand);
  charge.SetActive(true);  // templates kept in a level wait switched off
  // The thrower's fuse, damage and radius replace whatever the template holds. A charge without a
  // Grenade component is still launched, with its own settings.
  if (auto* grenade = charge.GetComponent<Grenade>()) {
    grenade->delayBlowOnGrounded = delayWhenContactGround;
    grenade->makeDamage = makeDamage;
    grenade->radius = radius;
  }
  // The rotation has to come before the push, because the push direction is read back from the
  // turned transform.
  charge.transform().SetRotation(isFacingRight ? angleThrow : 135.0f);
  if (auto* body = charge.GetComponent<sd::PhysicsBody>()) {
    const sd::Vec2 along = charge.transform().right();
    body->AddForce(along * throwForce);
    // The spin follows the horizontal part of the launch direction, so it reverses with the
    // facing. With addTorque 100, a throw at 60 degrees gets 100 * 0.5 = 50, and one at 135
    // degrees about -71.
    body->AddTorque(addTorque * along.x);
  }
  if (fireFX) sd::ObjectPool::GetNextObject(*fireFX).transform().SetPosition(hand);
  SoundManager::PlaySfx(soundAttack);
}

}  // namespace platformer
