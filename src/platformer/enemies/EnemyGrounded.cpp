// Simple grounded enemy.
#include "platformer/enemies/EnemyGrounded.h"

#include <cmath>

#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/ObjectTemplate.h"
#include "platform/fx/ObjectPool.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Animator.h"
#include "platformer/Controller2D.h"
#include "platformer/EnemySpawnItem.h"
#include "platformer/GameManager.h"
#include "platformer/Player.h"
#include "platformer/Projectile.h"
#include "platformer/SoundManager.h"
#include "platformer/enemies/CheckTargetHelper.h"
#include "platformer/enemies/EnemyView.h"
#include "platformer/enemies/Facing.h"
#include "platformer/enemies/HealthBarEnemyNew.h"
#include "platformer/enemies/IBallisticShooter.h"
#include "presentation/CameraFollow.h"

namespace platformer {

namespace {
// Runs a walking enemy in two steps per frame: Update decides (rest, turn, detect, attack) and
// LateUpdate moves the body through Controller2D. They share velocity, _direction and a few flags:
// isPlaying gates both steps, isSocking marks the stun after a hit, and isDetectingPlayer makes
// the enemy stand. Attacks, hits and start-up that take time run as routines which switch these
// flags and must restore them. Damage enters by TakeDamage and ends in Hit or, once, in Death,
// which stops the routines before removing the object.
constexpr float kGroundedSmooth = 0.1f, kAirborneSmooth = 0.2f;
constexpr float kFalloutFall = 35, kFalloutHop = 8;
constexpr float kRemoveDelay = 1;
constexpr float kBlowUpRise = 0.5f;
constexpr float kOutBelowView = 3;
}  // namespace

void EnemyGrounded::Describe(sd::TypeInfo<EnemyGrounded>& t) {
  t.Field("gravity", &EnemyGrounded::gravity)
      .Field("moveSpeed", &EnemyGrounded::moveSpeed)
      .Field("waitingTurn", &EnemyGrounded::waitingTurn)
      .Field("sockingTime", &EnemyGrounded::sockingTime)
      .Field("BonusItem", &EnemyGrounded::BonusItem)
      .Field("HurtEffect", &EnemyGrounded::HurtEffect)
      .Field("DestroyEffect", &EnemyGrounded::DestroyEffect)
      .Field("canBeFallDown", &EnemyGrounded::canBeFallDown)
      .Field("dieBehavior", &EnemyGrounded::dieBehavior)
      .Field("health", &EnemyGrounded::health)
      .Field("healthBarOffset", &EnemyGrounded::healthBarOffset)
      .Field("doPatrol", &EnemyGrounded::doPatrol)
      .Field("localLimitLeft", &EnemyGrounded::localLimitLeft)
      .Field("localLimitRight", &EnemyGrounded::localLimitRight)
      .Field("attackType", &EnemyGrounded::attackType)
      .Field("attackOnStart", &EnemyGrounded::attackOnStart)
      .Field("checkTargetHelper", &EnemyGrounded::checkTargetHelper)
      .Field("attackRate", &EnemyGrounded::attackRate)
      .Field("meleePoint", &EnemyGrounded::meleePoint)
      .Field("meleeAttackZone", &EnemyGrounded::meleeAttackZone)
      .Field("meleeAttackCheckPlayer", &EnemyGrounded::meleeAttackCheckPlayer)
      .Field("meleeDamage", &EnemyGrounded::meleeDamage)
      .Field("rangePoint", &EnemyGrounded::rangePoint)
      .Field("rangeprojectile", &EnemyGrounded::rangeprojectile)
      .Field("bulletDamage", &EnemyGrounded::bulletDamage)
      .Field("bulletSpeed", &EnemyGrounded::bulletSpeed)
      .Field("angleThrow", &EnemyGrounded::angleThrow)
      .Field("throwForce", &EnemyGrounded::throwForce)
      .Field("throwPosition", &EnemyGrounded::throwPosition)
      .Field("_Grenade", &EnemyGrounded::_Grenade)
      .Field("spawnPoint", &EnemyGrounded::spawnPoint)
      .Field("spawnObj", &EnemyGrounded::spawnObj)
      .Field("maxSpawnActive", &EnemyGrounded::maxSpawnActive)
      .Field("soundRangAttack", &EnemyGrounded::soundRangAttack)
      .Field("soundSpawnttack", &EnemyGrounded::soundSpawnttack)
      .Field("hurtSound", &EnemyGrounded::hurtSound)
      .Field("deadSound", &EnemyGrounded::deadSound)
      .Field("hurtSoundVolume", &EnemyGrounded::hurtSoundVolume)
      .Field("deadSoundVolume", &EnemyGrounded::deadSoundVolume)
      .Field("restMargin", &EnemyGrounded::restMargin)
      .Method("AnimFire", &EnemyGrounded::AnimFire)
      .Method("AnimSpawn", &EnemyGrounded::AnimSpawn)
      .Method("Flip", &EnemyGrounded::Flip);
}

void EnemyGrounded::Start() {
  StartRoutine(StartUp());
}

// A routine only because its last step waits a frame; the rest of the setup comes before that
// wait, and isPlaying is set once the references, limits and direction are ready.
sd::Routine EnemyGrounded::StartUp() {
  controller = GetComponent<Controller2D>();
  animator = GetComponent<sd::Animator>();
  // A detector assigned in the level wins over the one on the same object.
  if (!checkTargetHelper) checkTargetHelper = GetComponent<CheckTargetHelper>();
  if (attackType == WeaponsType::FireProjectileObj)
    smartProjectileAttack = gameObject().GetComponent<IBallisticShooter>();
  currentHealth = health;
  if (auto bar = sd::Resources::Load<sd::ObjectTemplate>("HealthBar")) {
    const sd::Vec3 offset{healthBarOffset.x, healthBarOffset.y, 0};
    if (sd::SceneObject* made = sd::InstantiateTemplate(*bar, transform().position() + offset)) {
      healthBar = made->GetComponent<HealthBarEnemyNew>();
      if (healthBar) healthBar->Init(&transform(), offset);
    }
  }
  // The counter starts full, so the first attack comes no sooner than attackRate seconds of play
  // after the start.
  attackRateCounter = attackRate;
  const float x = transform().position().x;
  // The patrol limits are fixed in world space here: starting at x 10 with 3 on both sides gives 7
  // to 13, however far a push carries the enemy later.
  limitLeft = x - localLimitLeft;
  limitRight = x + localLimitRight;
  // Every enemy walks the way it faces (a zero direction would leave it standing for good).
  sd::Vec3 scale = transform().localScale();
  if (!isFacingRight() && scale.x > 0) transform().SetLocalScale({-scale.x, scale.y, scale.z});
  _direction = {isFacingRight() ? 1.0f : -1.0f, 0};
  isPlaying = true;
  isSocking = false;
  started_ = true;
  co_await sd::NextFrame{};
  if (controller) controller->collisions.faceDir = -1;
}

void EnemyGrounded::OnDestroy() {
  // The bar is an object made separately in StartUp, so it is removed here, whichever way the
  // enemy goes: death or falling out of the level.
  if (healthBar) sd::Destroy(&healthBar->gameObject());
}

bool EnemyGrounded::PlayerPlaying() const {
  return GameManager::Instance && GameManager::Instance->Player &&
         GameManager::Instance->Player->isPlaying;
}

// Standing on ground is required, so an enemy in the air finishes its fall before it may rest, and
// one that has a target in sight stays awake.
bool EnemyGrounded::Rests() const {
  return !isDetectingPlayer && controller && controller->collisions.below &&
         EnemyView::FarOutside(transform().position().xy(), restMargin);
}

// ---- frame step ----

void EnemyGrounded::Update() {
  // Decided once per frame and kept, so that LateUpdate acts on the same answer.
  resting_ = started_ && Rests();
  if (!isPlaying || isStop || resting_) return;
  if (animator) animator->SetFloat("speed", std::fabs(velocity.x));
  // Counted before the stun check, so the cooldown runs on while the enemy is pushed back. It
  // stands still while the enemy rests, is stopped or has isPlaying off during a melee strike.
  attackRateCounter -= sd::Time::deltaTime();
  if (isSocking) return;  // carried by the push of the hit
  if (!PlayerPlaying()) {
    velocity.x = 0;
    return;
  }
  Turning();
  if (attackOnStart) {
    // Attacks on the timer alone, without a target. isDetectingPlayer is left untouched on this
    // path, so the detector never makes such an enemy stand still.
    DoAttack(nullptr);
  } else if (attackType != WeaponsType::None && checkTargetHelper) {
    sd::SceneObject* target = checkTargetHelper->CheckTarget(static_cast<int>(_direction.x));
    isDetectingPlayer = target != nullptr;
    if (target) DoAttack(target);
  }
}

// Waits first and turns afterwards: ShouldWait raises isWaiting, the time adds up to waitingTurn,
// then Flip reverses the walk. LateUpdate holds the horizontal speed at zero meanwhile.
void EnemyGrounded::Turning() {
  if (isWaiting) {
    waitingTime += sd::Time::deltaTime();
    if (waitingTime >= waitingTurn) {
      isWaiting = false;
      waitingTime = 0;
      Flip();
    }
    return;
  }
  isWaiting = ShouldWait();
}

bool EnemyGrounded::ShouldWait() const {
  if (!controller) return false;
  const auto& hit = controller->collisions;
  if ((_direction.x > 0 && hit.right) || (_direction.x < 0 && hit.left)) return true;
  // Tested only on the ground, so an enemy already falling does not stop for a ledge. The probe
  // looks the way the body moves, taken from velocity and not from _direction.
  if (!canBeFallDown && hit.below && !controller->isGrounedAhead(velocity.x > 0)) return true;
  const float x = transform().position().x;
  // Only the limit ahead counts. At x 13.1 with a right limit of 13 the enemy waits and turns; now
  // heading left it is still past the limit, but may walk back.
  return doPatrol && ((_direction.x > 0 && x > limitRight) || (_direction.x < 0 && x < limitLeft));
}

// Both halves must change together: _direction steers walking, detection and fired shots, while
// the transform decides isFacingRight and with it the grenade's angle.
void EnemyGrounded::Flip() {
  _direction = -_direction;
  facing::TurnAround(transform());
}

bool EnemyGrounded::isFacingRight() const {
  return facing::FacesRight(transform());
}

// ---- late step: moving ----

void EnemyGrounded::LateUpdate() {
  const float dt = sd::Time::deltaTime();
  // isPlaying is also off during a melee strike, so isDead is needed to tell a falling body from
  // an enemy that is only holding still.
  if (!isPlaying) {
    if (isDead && dieBehavior == DIEBEHAVIOR::FALLOUT && controller) {
      velocity.y -= kFalloutFall * dt;
      controller->Move(sd::Vec2{velocity.x, velocity.y} * dt, false);
    }
    return;
  }
  if (resting_ || isStop || !GameManager::Instance ||
      GameManager::Instance->State != GameState::Playing)
    return;
  if (!controller) return;
  // Comes before the detection test, which would otherwise zero the push whenever a target is in
  // sight.
  if (isSocking) {
    // Pushed back by the hit (the push velocity is set when it starts).
    velocity.y -= gravity * dt;
    MoveBy(dt);
    return;
  }
  if (isDetectingPlayer) {
    velocity = {};
    return;
  }
  if (!PlayerPlaying()) return;
  if (isWaiting) {
    velocity.x = 0;
  } else {
    // velocityXSmoothing is the damper's own state and must last between frames. The longer
    // smoothing time in the air makes the speed follow more slowly there.
    velocity.x =
        sd::mathf::SmoothDamp(velocity.x, _direction.x * moveSpeed, velocityXSmoothing,
                              controller->collisions.below ? kGroundedSmooth : kAirborneSmooth, dt);
  }
  velocity.y -= gravity * dt;
  MoveBy(dt);
}

void EnemyGrounded::MoveBy(float dt) {
  controller->Move(sd::Vec2{velocity.x, velocity.y} * dt, false);
  // Gravity is added on each moving frame, so without this reset the fall speed would pile up
  // while standing. Clearing it at a ceiling lets the enemy drop at once.
  if (controller->collisions.below || controller->collisions.above) velocity.y = 0;
  RemoveWhenOutOfLevel();
}

void EnemyGrounded::RemoveWhenOutOfLevel() {
  if (controller->collisions.below || !presentation::CameraFollow::Instance) return;
  // With limitDown at -5 the enemy goes once it is below -8. This way out skips Death, so there is
  // no sound, bonus or drop; isDead makes TakeDamage ignore hits until the object is gone.
  if (transform().position().y >= presentation::CameraFollow::Instance->limitDown - kOutBelowView)
    return;
  isPlaying = false;
  isDead = true;
  sd::Destroy(&gameObject());
}

void EnemyGrounded::SetForce(float x, float y) {
  velocity = {x, y, 0};
}

// ---- attacks ----

void EnemyGrounded::DoAttack(sd::SceneObject* target) {
  if (attackRateCounter > 0) return;
  switch (attackType) {
    case WeaponsType::Melee:
      StartRoutine(Melee());
      attackRateCounter = attackRate;
      break;
    case WeaponsType::Fire:
      if (animator) animator->SetTrigger("throw");
      attackRateCounter = attackRate;
      break;
    case WeaponsType::Throw:
      ThrowGrenade();
      attackRateCounter = attackRate;
      break;
    case WeaponsType::FireProjectileObj:
      if (smartProjectileAttack && target) smartProjectileAttack->Shoot(*target);
      break;
    case WeaponsType::Spawn:
      // A refused spawn leaves the counter run down, so the next frame asks again instead of
      // waiting out a full attackRate.
      if (CanSpawn()) attackRateCounter = attackRate;
      break;
    case WeaponsType::None:
      break;
  }
}

sd::Routine EnemyGrounded::Melee() {
  if (animator) animator->SetTrigger("attack");
  // Holds the enemy in place, as Update and LateUpdate both return early. Each way out of this
  // routine has to switch it back on.
  isPlaying = false;
  co_await sd::Seconds{meleeAttackCheckPlayer};
  // A hit taken during the wind-up cancels the strike, and isPlaying must return for LateUpdate to
  // carry the push.
  if (isSocking) {
    isPlaying = true;
    co_return;
  }
  const sd::Vec2 at = (meleePoint ? meleePoint->position() : transform().position()).xy();
  const sd::LayerMask players =
      GameManager::Instance ? GameManager::Instance->playerLayer : sd::LayerMask{};
  if (sd::Collider* hit = sd::Physics::OverlapCircle(at, meleeAttackZone, players)) {
    if (auto* victim = hit->gameObject().GetComponent<ICanTakeDamage>()) {
      victim->TakeDamage(meleeDamage, {0, 0}, &gameObject(), {0, 0, 0});
      // Only a strike that lands holds the enemy here; a miss frees it at once. The cooldown does
      // not count during the hold, so with attackRate 2 the next strike is about 4 seconds away,
      // unless a stun ends the hold sooner.
      co_await sd::Seconds{attackRate};
    }
  }
  isPlaying = true;
}

// The Fire attack only sets the animation trigger in DoAttack; the shot itself is made here, in a
// method registered by name in Describe.
void EnemyGrounded::AnimFire() {
  if (!rangeprojectile) return;
  const sd::Vec3 at = rangePoint ? rangePoint->position() : transform().position();
  sd::SceneObject& shot = sd::Instantiate(*rangeprojectile, at);
  shot.SetActive(true);
  if (auto* projectile = shot.GetComponent<Projectile>())
    projectile->Initialize(&gameObject(), _direction, {0, 0}, false, false, bulletDamage,
                           bulletSpeed);
  SoundManager::PlaySfx(soundRangAttack);
}

void EnemyGrounded::ThrowGrenade() {
  if (!_Grenade) return;
  const sd::Vec3 at = throwPosition ? throwPosition->position() : transform().position();
  // Up and ahead, the way the enemy faces.
  const float angle = isFacingRight() ? angleThrow : 180 - angleThrow;
  sd::SceneObject& grenade = sd::Instantiate(*_Grenade, at, {0, 0, angle});
  grenade.SetActive(true);
  if (auto* body = grenade.GetComponent<sd::PhysicsBody>())
    body->AddForce(grenade.transform().right() * throwForce);
  if (animator) animator->SetTrigger("throw");
}

// Only starts the animation; AnimSpawn makes the minion and adds it to the list. Lost or
// switched-off minions are cleared only when the list is full: with 3 of 3 listed and one gone,
// this call trims it to 2 and refuses, and the next one succeeds.
bool EnemyGrounded::CanSpawn() {
  if (static_cast<int>(activeSpawnedObj.size()) < maxSpawnActive) {
    if (animator) animator->SetTrigger("spawn");
    return true;
  }
  std::erase_if(activeSpawnedObj, [](const sd::Ref<sd::SceneObject>& minion) {
    return !minion || !minion->activeInHierarchy();
  });
  return false;
}

void EnemyGrounded::AnimSpawn() {
  if (!spawnPoint || !spawnObj) return;
  sd::SceneObject& minion =
      sd::Instantiate(*spawnObj, spawnPoint->position(), spawnObj->transform().eulerAngles());
  minion.SetActive(true);
  activeSpawnedObj.push_back(&minion);
  SoundManager::PlaySfx(soundSpawnttack);
}

// ---- damage ----

void EnemyGrounded::TakeDamage(int damage, sd::Vec2 force, sd::SceneObject* instigator, sd::Vec3) {
  if (isDead) return;
  // Stored before Hit, because PushBack reads it when it sets the velocity.
  pushForce = force;
  if (HurtEffect && instigator)
    sd::ObjectPool::GetNextObject(*HurtEffect)
        .transform()
        .SetPosition(instigator->transform().position());
  currentHealth -= static_cast<float>(damage);
  // The bar takes a fraction: 20 damage on 50 health leaves 30 / 50 = 0.6. A health of zero would
  // divide by zero, so it shows an empty bar.
  if (healthBar) healthBar->UpdateValue(health > 0 ? currentHealth / health : 0);
  if (currentHealth <= 0) {
    isDead = true;
    Death();
  } else {
    Hit();
  }
}

void EnemyGrounded::Hit() {
  SoundManager::PlaySfx(hurtSound, hurtSoundVolume);
  if (HurtEffect)
    sd::ObjectPool::GetNextObject(*HurtEffect).transform().SetPosition(transform().position());
  if (animator) animator->SetTrigger("hurt");
  StartRoutine(PushBack(sockingTime));
}

sd::Routine EnemyGrounded::PushBack(float seconds) {
  isSocking = true;
  const float facing = GameManager::Instance && GameManager::Instance->Player
                           ? GameManager::Instance->Player->transform().localScale().x
                           : 1.0f;
  // The push goes the way the player faces, wherever the hit came from: a force of 5 becomes -5
  // when the player's scale.x is negative. With no player it keeps its own sign.
  velocity = {(facing < 0 ? -1.0f : 1.0f) * pushForce.x, pushForce.y, 0};
  if (isDead) {
    Death();
    co_return;
  }
  co_await sd::Seconds{seconds};
  velocity = {};
  // Also ends the hold of a melee strike that was still running when the hit came.
  isPlaying = true;
  isSocking = false;
}

void EnemyGrounded::Death() {
  // TakeDamage has already set isDead by now, so a separate flag is needed to let the first call
  // through and stop later ones.
  if (dying_) return;
  dying_ = true;
  isPlaying = false;
  // Melee and PushBack both end by setting isPlaying to true; left running, they would set the
  // dead enemy walking again before it is removed.
  StopAllRoutines();
  SoundManager::PlaySfx(deadSound, deadSoundVolume);
  if (BonusItem)
    sd::Instantiate(*BonusItem, transform().position(), BonusItem->transform().eulerAngles())
        .SetActive(true);
  if (animator) animator->SetTrigger("die");
  velocity.x = 0;
  // The body may stay for kRemoveDelay after death, and its box should not take part in collisions
  // during that time.
  if (auto* box = GetComponent<sd::BoxCollider>()) box->SetEnabled(false);
  if (auto* drops = GetComponent<EnemySpawnItem>()) drops->SpawnItem();
  switch (dieBehavior) {
    case DIEBEHAVIOR::BLOWUP:
      if (DestroyEffect)
        sd::ObjectPool::GetNextObject(*DestroyEffect)
            .transform()
            .SetPosition(transform().position() + sd::Vec3{0, kBlowUpRise, 0});
      sd::Destroy(&gameObject());
      break;
    case DIEBEHAVIOR::FALLOUT:
      if (controller) controller->HandlePhysic = false;
      // LateUpdate pulls this hop down with kFalloutFall instead of gravity: 8 against 35 rises
      // for about 0.23 seconds and 0.9 units, then falls until the delayed removal.
      velocity = {0, kFalloutHop, 0};
      sd::Destroy(&gameObject(), kRemoveDelay);
      break;
    case DIEBEHAVIOR::NORMAL:
      sd::Destroy(&gameObject(), kRemoveDelay);
      break;
  }
}

// ---- game events ----

void EnemyGrounded::IOnStopMovingOn() {
  if (animator) animator->SetEnabled(false);
  // Holds Update and LateUpdate, and with them the attack cooldown. The routines do not read this
  // flag, and a body falling out keeps moving, since LateUpdate handles it before the isStop test.
  isStop = true;
}

void EnemyGrounded::IOnStopMovingOff() {
  if (animator) animator->SetEnabled(true);
  isStop = false;
}

}  // namespace platformer
