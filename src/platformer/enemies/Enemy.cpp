// Platformer enemy base.
#include "platformer/enemies/Enemy.h"

#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/ObjectTemplate.h"
#include "platform/fx/ObjectPool.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Animator.h"
#include "platformer/Controller2D.h"
#include "platformer/EnemySpawnItem.h"
#include "platformer/GameManager.h"
#include "platformer/Player.h"
#include "platformer/SoundManager.h"
#include "platformer/enemies/CheckTargetHelper.h"
#include "platformer/enemies/Facing.h"
#include "platformer/enemies/HealthBarEnemyNew.h"
#include "platformer/enemies/IEnemyAttack.h"

namespace platformer {

namespace {
// Runs the common life of an enemy: set-up in Start, states, detection of the player, damage,
// timed effects and death. A hit enters through TakeDamage, which lowers currentHealth and ends in
// Hit, BlowUp or Die, while burn and shock damage drains in Update and reaches Die through
// DieFromEffect. The isDead flag turns away later hits, detection and effects, and the routines
// test it again after their waits, because the enemy may have died meanwhile.
constexpr const char* kHealthBarResource = "HealthBar";
constexpr float kRushLifetime = 2;
constexpr float kFalloutHopSpeed = 8;

// A copy of an effect template, switched on (templates wait inactive in the scene).
void PlaceCopy(const sd::SceneObject& fx, sd::Vec3 at, sd::Vec3 euler = {}) {
  sd::Instantiate(fx, at, euler).SetActive(true);
}

// A half-width of zero or less gives exactly 0; 0.2 gives a value between -0.2 and 0.2.
float SpreadOf(float half) {
  return half > 0 ? sd::Random::Range(-half, half) : 0.0f;
}
}  // namespace

// Registers the settings and a few methods under their names. Runtime values such as
// currentHealth, enemyState and isDead are left out.
void Enemy::Describe(sd::TypeInfo<Enemy>& t) {
  t.Field("startAction", &Enemy::startAction)
      .Field("startBehavior", &Enemy::startBehavior)
      .Field("attackType", &Enemy::attackType)
      .Field("detectPlayerAct", &Enemy::detectPlayerAct)
      .Field("dismissDetectPlayerAct", &Enemy::dismissDetectPlayerAct)
      .Field("hitBehavior", &Enemy::hitBehavior)
      .Field("dieBehavior", &Enemy::dieBehavior)
      .Field("playerDieBehavior", &Enemy::playerDieBehavior)
      .Field("spawnDelay", &Enemy::spawnDelay)
      .Field("enemyType", &Enemy::enemyType)
      .Field("anim", &Enemy::anim)
      .Field("health", &Enemy::health)
      .Field("gravity", &Enemy::gravity)
      .Field("walkSpeed", &Enemy::walkSpeed)
      .Field("runSpeed", &Enemy::runSpeed)
      .Field("jumpShowUpForce", &Enemy::jumpShowUpForce)
      .Field("onlyMoveWhenGrounded", &Enemy::onlyMoveWhenGrounded)
      .Field("delayAttackWhenDetectPlayer", &Enemy::delayAttackWhenDetectPlayer)
      .Field("checkTarget", &Enemy::checkTarget)
      .Field("dismissPlayerDistance", &Enemy::dismissPlayerDistance)
      .Field("dismissPlayerWhenStandSecond", &Enemy::dismissPlayerWhenStandSecond)
      .Field("warningIconDetectPlayer", &Enemy::warningIconDetectPlayer)
      .Field("chasingOffset", &Enemy::chasingOffset)
      .Field("rushIntoPlayerSpeed", &Enemy::rushIntoPlayerSpeed)
      .Field("waterLayer", &Enemy::waterLayer)
      .Field("sockingTime", &Enemy::sockingTime)
      .Field("playerLayer", &Enemy::playerLayer)
      .Field("canBeFallDown", &Enemy::canBeFallDown)
      .Field("dieFX", &Enemy::dieFX)
      .Field("hitFX", &Enemy::hitFX)
      .Field("bloodPuddleFX", &Enemy::bloodPuddleFX)
      .Field("explosionFX", &Enemy::explosionFX)
      .Field("randomHitPoint", &Enemy::randomHitPoint)
      .Field("randomBloodPuddlePoint", &Enemy::randomBloodPuddlePoint)
      .Field("waitingTurn", &Enemy::waitingTurn)
      .Field("patrolLimitLeft", &Enemy::patrolLimitLeft)
      .Field("patrolLimitRight", &Enemy::patrolLimitRight)
      .Field("parachuteSpeedPercent", &Enemy::parachuteSpeedPercent)
      .Field("parachuteObj", &Enemy::parachuteObj)
      .Field("healthBarOffset", &Enemy::healthBarOffset)
      .Field("canBeFreeze", &Enemy::canBeFreeze)
      .Field("timeFreeze", &Enemy::timeFreeze)
      .Field("dieFrozenFX", &Enemy::dieFrozenFX)
      .Field("canBeBurn", &Enemy::canBeBurn)
      .Field("timeBurn", &Enemy::timeBurn)
      .Field("dieBurnFX", &Enemy::dieBurnFX)
      .Field("canBeShock", &Enemy::canBeShock)
      .Field("timeShocking", &Enemy::timeShocking)
      .Field("soundDetectPlayer", &Enemy::soundDetectPlayer)
      .Field("soundHit", &Enemy::soundHit)
      .Field("soundDie", &Enemy::soundDie)
      .Field("soundDieBlow", &Enemy::soundDieBlow)
      .Field("soundSpawn", &Enemy::soundSpawn)
      .Field("soundRushToPlayerAttack", &Enemy::soundRushToPlayerAttack)
      .Method("FinishSpawning", &Enemy::FinishSpawning)
      .Method("LookAtPlayer", &Enemy::LookAtPlayer)
      .Method("DismissDetectPlayer", &Enemy::DismissDetectPlayer)
      .Method("Die", &Enemy::Die)
      .Method("Parachute", &Enemy::Parachute)
      .Method("AnimSetTrigger", &Enemy::AnimSetTrigger)
      .Method("DetectPlayer", &Enemy::DetectPlayer);
}

void Enemy::OnEnable() {
  isPlaying = true;
}

void Enemy::OnDestroy() {
  // The bar is an object of its own, made in MakeHealthBar, so it has to be removed along with the
  // enemy.
  if (healthBar) sd::Destroy(&healthBar->gameObject());
}

void Enemy::Start() {
  controller = GetComponent<Controller2D>();
  currentHealth = health;
  moveSpeed = walkSpeed;
  const float x = transform().position().x;
  // The settings are distances from the starting point, turned here into world x positions: a
  // start at x 10 with the defaults 2 and 3 gives a patrol from 8 to 13.
  _patrolLimitLeft = x - patrolLimitLeft;
  _patrolLimitRight = x + patrolLimitRight;
  if (enemyType == ENEMYTYPE::FLY) {
    if (controller) controller->HandlePhysic = false;
    gravity = 0;
  }
  MakeHealthBar();
  // The animator must be found before BeginByStartBehavior, whose triggers are silently dropped
  // when there is none. Attacks are also gathered before any behaviour starts.
  if (!anim) anim = GetComponent<sd::Animator>();
  if (!checkTarget) checkTarget = GetComponent<CheckTargetHelper>();
  FindAttacks();
  if (enemyType == ENEMYTYPE::INWATER) FindWaterLimit();
  if (warningIconDetectPlayer) warningIconDetectPlayer->SetActive(false);
  BeginByStartBehavior();
  // This follows the start behaviour, so a chase or an aiming stance is laid over the state and
  // speed already set.
  if (startAction == STARTACTION::CHASING) {
    DetectPlayer(0);
  } else if (startAction == STARTACTION::AIMPLAYER) {
    moveSpeed = 0;
    allowLookAtPlayer = true;
  }
}

// The bar is optional: a missing resource, a failed copy or a copy without the component leaves
// healthBar empty, and ShowHealth and OnDestroy test for that.
void Enemy::MakeHealthBar() {
  auto bar = sd::Resources::Load<sd::ObjectTemplate>(kHealthBarResource);
  if (!bar) return;
  const sd::Vec3 offset{healthBarOffset.x, healthBarOffset.y, 0};
  sd::SceneObject* made = sd::InstantiateTemplate(*bar, transform().position() + offset);
  if (!made) return;
  healthBar = made->GetComponent<HealthBarEnemyNew>();
  if (healthBar) healthBar->Init(&transform(), offset);
}

void Enemy::FindWaterLimit() {
  sd::Collider* zone = sd::Physics::OverlapCircle(transform().position().xy(), 0.1f, waterLayer);
  if (!zone) {
    sd::Log::Error("YOU NEED PLACE THIS: " + gameObject().name + " TO A WATER ZONE");
    return;
  }
  const sd::Rect box = zone->bounds();
  // The limit lies 1 below the zone's top edge: a zone with y 2 and height 6 gives 7. When no zone
  // is found, the method has already returned and the limit keeps its value.
  waterLimitUp = box.y + box.height - 1;
}

void Enemy::BeginByStartBehavior() {
  switch (startBehavior) {
    case STARTBEHAVIOR::NONE:
      SetEnemyState(ENEMYSTATE::WALK);
      break;
    case STARTBEHAVIOR::EATING:
      EatingPlayer();
      break;
    case STARTBEHAVIOR::BURROWUP:
      SoundManager::PlaySfx(soundSpawn);
      SetEnemyState(ENEMYSTATE::SPAWNING);
      AnimSetTrigger("spawn");
      // The enemy stays in SPAWNING for spawnDelay seconds; FinishSpawning then decides whether it
      // may still walk.
      CallLater("FinishSpawning", spawnDelay, [this] { FinishSpawning(); });
      break;
    case STARTBEHAVIOR::PARACHUTE:
      SetEnemyState(ENEMYSTATE::WALK);
      Parachute(true);
      break;
    case STARTBEHAVIOR::JUMPUP:
      SetEnemyState(ENEMYSTATE::WALK);
      velocity.y = jumpShowUpForce;
      break;
  }
}

void Enemy::FindAttacks() {
  std::vector<IEnemyAttack*> attacks;
  gameObject().GetComponents(attacks);
  // Each kind has one slot, so of two components of the same kind the last one listed is kept. The
  // pointers are borrowed from the object's components, and a kind that isn't present stays null.
  for (IEnemyAttack* attack : attacks) {
    switch (attack->AttackKind()) {
      case ATTACKTYPE::RANGE:
        rangeAttack = attack;
        break;
      case ATTACKTYPE::MELEE:
        meleeAttack = attack;
        break;
      case ATTACKTYPE::THROW:
        throwAttack = attack;
        break;
      case ATTACKTYPE::CALLMINION:
        callMinion = attack;
        break;
      case ATTACKTYPE::BOMBER:
        bomberAttack = attack;
        break;
      case ATTACKTYPE::NONE:
        break;
    }
  }
}

// Null means either that attackType is NONE or that the matching component is absent, so callers
// must test the result.
IEnemyAttack* Enemy::CurrentAttack() const {
  switch (attackType) {
    case ATTACKTYPE::RANGE:
      return rangeAttack;
    case ATTACKTYPE::MELEE:
      return meleeAttack;
    case ATTACKTYPE::THROW:
      return throwAttack;
    case ATTACKTYPE::CALLMINION:
      return callMinion;
    case ATTACKTYPE::BOMBER:
      return bomberAttack;
    case ATTACKTYPE::NONE:
      return nullptr;
  }
  return nullptr;
}

void Enemy::FinishSpawning() {
  // An enemy that died or changed state during the delay is left as it is; otherwise the late call
  // would set it walking.
  if (enemyState == ENEMYSTATE::SPAWNING && isPlaying) SetEnemyState(ENEMYSTATE::WALK);
}

void Enemy::Update() {
  // Only burning and shock drain health; a frozen enemy takes no damage from the effect itself.
  if (enemyEffect == ENEMYEFFECT::BURNING || enemyEffect == ENEMYEFFECT::SHOKING)
    ApplyEffectDamage();
}

void Enemy::ApplyEffectDamage() {
  if (isDead) return;
  // The rate is per second of the effect; the whole points of each frame's share are taken and
  // the fraction carried, so that the total comes out right at any frame rate.
  const float rate =
      enemyEffect == ENEMYEFFECT::BURNING ? damageBurningPerFrame : damageShockingPerFrame;
  effectCarry_ += rate * sd::Time::deltaTime();
  const int whole = static_cast<int>(effectCarry_);
  if (whole <= 0) return;
  effectCarry_ -= static_cast<float>(whole);
  currentHealth -= whole;
  ShowHealth();
  if (currentHealth <= 0) DieFromEffect();
}

// Death by burn or shock goes straight to Die, so even a bomber or an enemy set to BLOWUP doesn't
// explode here. No hit effects are spawned either.
void Enemy::DieFromEffect() {
  if (enemyEffect == ENEMYEFFECT::BURNING && dieBurnFX)
    PlaceCopy(*dieBurnFX, transform().position());
  Die();
}

void Enemy::ShowHealth() {
  // The cast keeps the division from being a whole-number one, so 30 of 100 gives 0.3, and the
  // lower bound of 1 prevents a division by zero.
  if (healthBar) healthBar->UpdateValue(static_cast<float>(currentHealth) / std::max(health, 1));
}

// ---- detection ----

void Enemy::DetectPlayer(float delayChase) {
  // Detection runs once until DismissDetectPlayer or Die clears the flag, so repeated hits don't
  // restart the sound or the hesitation.
  if (isPlayerDetected || isDead) return;
  isPlayerDetected = true;
  PlayRandom(soundDetectPlayer);
  StartRoutine(Hesitate(delayChase));
}

sd::Routine Enemy::Hesitate(float delay) {
  SetEnemyState(ENEMYSTATE::IDLE);
  if (warningIconDetectPlayer) warningIconDetectPlayer->SetActive(true);
  co_await sd::Seconds{delay};
  if (warningIconDetectPlayer) warningIconDetectPlayer->SetActive(false);
  if (isDead) co_return;
  // An attack begun during the wait keeps its state; any other state becomes WALK.
  if (enemyState != ENEMYSTATE::ATTACK) SetEnemyState(ENEMYSTATE::WALK);
  if (detectPlayerAct != DETECTPLAYER::RushIntoPlayer) co_return;
  AnimSetTrigger("rushIntoPlayer");
  // The aim is fixed once, half a unit above the player's position, and the direction is taken
  // from it. The player can therefore step aside after the rush begins.
  rushIntoPlayerPoint = PlayerPosition() + sd::Vec2{0, 0.5f};
  rushIntoPlayerDirection = (rushIntoPlayerPoint - transform().position().xy()).Normalized();
  SetEnemyState(ENEMYSTATE::RUSHINTOPLAYER);
  SoundManager::PlaySfx(soundRushToPlayerAttack);
  TurnToPlayer();
  // A rush is a one-way move: the enemy is removed after kRushLifetime seconds, whether or not it
  // reaches the player.
  Remove(kRushLifetime);
}

void Enemy::DismissDetectPlayer() {
  // Clearing the flag lets DetectPlayer work again. Only the speed changes besides; the state is
  // left to the caller, as in IOnRespawn.
  isPlayerDetected = false;
  switch (dismissDetectPlayerAct) {
    case DISMISSDETECTPLAYER::WalkAndPatrol:
      moveSpeed = walkSpeed;
      break;
    case DISMISSDETECTPLAYER::RunAndPatrol:
      moveSpeed = runSpeed;
      break;
    case DISMISSDETECTPLAYER::Stand:
      moveSpeed = 0;
      break;
  }
}

void Enemy::LookAtPlayer() {
  allowLookAtPlayer = true;
}

void Enemy::TurnToPlayer() {
  // Needed because PlayerPosition gives the origin when there is no player, and the enemy would
  // then turn toward that point.
  if (!GameManager::Instance || !GameManager::Instance->Player) return;
  // An equal x counts as left, so an enemy facing right turns round when the player is exactly
  // level with it.
  const bool playerOnRight = PlayerPosition().x > transform().position().x;
  if (playerOnRight != isFacingRight()) Flip();
}

void Enemy::Flip() {
  facing::TurnAround(transform());
}

bool Enemy::isFacingRight() const {
  return facing::FacesRight(transform());
}

// ---- states and animation ----

void Enemy::SetEnemyState(ENEMYSTATE state) {
  const bool playing = GameManager::Instance && GameManager::Instance->State == GameState::Playing;
  // An eating enemy can't be moved to another state until the game is in Playing. Die and BlowUp
  // assign enemyState directly, so this rule doesn't hold back a death.
  if (enemyState == ENEMYSTATE::EATING && !playing) return;
  enemyState = state;
}

void Enemy::SetEnemyEffect(ENEMYEFFECT effect) {
  enemyEffect = effect;
}

void Enemy::EatingPlayer() {
  AnimSetBool("eating", true);
  SetEnemyState(ENEMYSTATE::EATING);
}

void Enemy::Parachute(bool openParachute) {
  if (parachuteObj) parachuteObj->SetActive(openParachute);
}

void Enemy::AnimSetTrigger(const std::string& name) {
  if (anim) anim->SetTrigger(name);
}

void Enemy::AnimSetBool(const std::string& name, bool value) {
  if (anim) anim->SetBool(name, value);
}

void Enemy::AnimSetFloat(const std::string& name, float value) {
  if (anim) anim->SetFloat(name, value);
}

// ---- damage ----

void Enemy::TakeDamage(int damage, sd::Vec2 force, sd::SceneObject* instigator, sd::Vec3) {
  // The given hit point is dropped in favour of the enemy's own position, and the hit counts as
  // Normal, so it causes an explosion only through dieBehavior or attackType.
  TakeDamage(static_cast<float>(damage), force, instigator, transform().position().xy(),
             BulletFeature::Normal);
}

void Enemy::TakeDamage(float damage, sd::Vec2 force, sd::SceneObject*, sd::Vec2 hitPosition,
                       BulletFeature bulletType) {
  if (isDead || enemyState == ENEMYSTATE::DEATH || isStopping) return;
  // Truncated toward zero; a lethal "infinite" hit stays within range.
  const int points = sd::mathf::ClampToInt(damage, 0, std::numeric_limits<int>::max());
  // The subtraction is done in 64 bits because a negative health minus the largest int wouldn't
  // fit in an int; the next line brings the result back into range.
  const long long left = static_cast<long long>(currentHealth) - points;
  currentHealth = static_cast<int>(std::max<long long>(left, std::numeric_limits<int>::min()));
  // Both values are stored before the outcome is chosen: Hit passes the force to KnockBack, and
  // Die places the frozen effect at hitPos.
  hitPos = hitPosition;
  knockBackForce = force;
  SpawnPooled(hitFX, hitPos, randomHitPoint);
  SpawnPooled(bloodPuddleFX, transform().position().xy(), randomBloodPuddlePoint);
  // The effects and the bar come before the health test, so a lethal hit shows them too.
  ShowHealth();
  if (currentHealth > 0) {
    Hit();
    return;
  }
  // Any one of the three is enough: an explosive hit, an enemy set to blow up, or a bomber however
  // it was hit.
  if (bulletType == BulletFeature::Explosion || dieBehavior == DIEBEHAVIOR::BLOWUP ||
      attackType == ATTACKTYPE::BOMBER) {
    BlowUp();
    return;
  }
  if (dieBehavior == DIEBEHAVIOR::FALLOUT) {
    // The whole velocity is replaced, so sideways motion is lost and only an upward hop remains
    // when Die runs.
    velocity = {0, kFalloutHopSpeed, 0};
    if (controller) controller->HandlePhysic = false;
  }
  Die();
}

// Takes the place of Die and doesn't call it, so there are no drops, dieFX or soundDie, and a
// subclass's Die isn't run. The object is removed at once.
void Enemy::BlowUp() {
  isDead = true;
  isPlaying = false;
  enemyState = ENEMYSTATE::DEATH;
  if (!explosionFX.empty()) {
    // The index relies on Range leaving out its upper bound, and the test for an empty list must
    // come first because no index would be valid.
    const auto& fx = explosionFX[sd::Random::Range(0, static_cast<int>(explosionFX.size()))];
    if (fx) PlaceCopy(*fx, transform().position());
  }
  PlayRandom(soundDieBlow);
  // The bomb component is told before the object is removed; true marks a death by explosion,
  // where Die passes false.
  if (attackType == ATTACKTYPE::BOMBER && bomberAttack) bomberAttack->OnOwnerDeath(*this, true);
  Remove();
}

void Enemy::SpawnPooled(const sd::Ref<sd::SceneObject>& fx, sd::Vec2 at, sd::Vec2 spread) const {
  if (!fx) return;
  // The spread is a half-width on each axis: a hit at x 4 with spread 0.2 lands between 3.8 and
  // 4.2. The effect is placed at z 0 whatever the enemy's depth.
  const sd::Vec2 p = at + sd::Vec2{SpreadOf(spread.x), SpreadOf(spread.y)};
  sd::ObjectPool::GetNextObject(*fx).transform().SetPosition({p.x, p.y, 0});
}

void Enemy::Hit() {
  PlayRandom(soundHit);
  if (hitBehavior == HITBEHAVIOR::CANKNOCKBACK) {
    KnockBack(knockBackForce);
  } else if (hitBehavior == HITBEHAVIOR::ChasePlayer) {
    // A hit gives the enemy away at once, with no delay, even if its detector hasn't found the
    // player.
    DetectPlayer(0);
  }
}

// Does nothing in the base class; a subclass has to override it for CANKNOCKBACK to move the
// enemy.
void Enemy::KnockBack(sd::Vec2) {}

// Doesn't test isDead itself: TakeDamage and ApplyEffectDamage do so before they lead here, which
// keeps drops and sounds from repeating. The flags are set first, so the drops and the attack
// component meet an enemy already marked dead. The object isn't removed here.
void Enemy::Die() {
  isPlaying = false;
  isDead = true;
  isPlayerDetected = false;
  enemyState = ENEMYSTATE::DEATH;
  Parachute(false);
  if (warningIconDetectPlayer) warningIconDetectPlayer->SetActive(false);
  // The template's own rotation is passed on, because PlaceCopy would otherwise use zero angles.
  if (dieFX) PlaceCopy(*dieFX, transform().position(), dieFX->transform().eulerAngles());
  if (auto* drops = GetComponent<EnemySpawnItem>()) drops->SpawnItem();
  if (enemyEffect == ENEMYEFFECT::FREEZE) SpawnPooled(dieFrozenFX, hitPos, {});
  PlayRandom(soundDie);
  if (IEnemyAttack* attack = CurrentAttack()) attack->OnOwnerDeath(*this, false);
}

// ---- effects ----

void Enemy::Freeze(sd::SceneObject*) {
  // A second freeze during the first is ignored, so it can't lengthen it; burn and shock restart
  // instead.
  if (enemyEffect == ENEMYEFFECT::FREEZE || !canBeFreeze || isDead) return;
  // The effect lasts one second less than the setting: the default 5 gives 4 seconds.
  StartEffect(ENEMYEFFECT::FREEZE, timeFreeze - 1);
  // This must follow StartEffect, which switches the animator on and would undo the frozen pose.
  if (anim) anim->SetEnabled(false);
}

void Enemy::Burning(float damage, sd::SceneObject*) {
  // A duration of zero or less is refused, which also keeps the division below valid.
  if (!canBeBurn || isDead || timeBurn <= 0) return;
  // The total is spread over the burn: damage 10 over 2 seconds is 5 per second, so frames of 0.1
  // seconds add 0.5 each and take one point every second frame.
  damageBurningPerFrame = damage / timeBurn;
  StartEffect(ENEMYEFFECT::BURNING, timeBurn);
}

void Enemy::Shoking(float damage, sd::SceneObject*) {
  if (!canBeShock || isDead || timeShocking <= 0) return;
  // The same sum as for burning, kept in its own rate; ApplyEffectDamage picks the rate by the
  // current effect.
  damageShockingPerFrame = damage / timeShocking;
  StartEffect(ENEMYEFFECT::SHOKING, timeShocking);
}

void Enemy::StartEffect(ENEMYEFFECT effect, float seconds) {
  // One effect runs at a time. The old timer is stopped so that it can't end the new effect early,
  // the animator is switched on in case the old effect was a freeze, and the leftover fraction of
  // damage is dropped.
  if (effectRoutine_) StopRoutine(effectRoutine_);
  if (anim) anim->SetEnabled(true);
  effectCarry_ = 0;
  SetEnemyEffect(effect);
  effectRoutine_ = StartRoutine(EffectFor(effect, seconds));
}

sd::Routine Enemy::EffectFor(ENEMYEFFECT effect, float seconds) {
  co_await sd::Seconds{seconds};
  // The id is cleared because this routine is about to end, so a later StartEffect has nothing to
  // stop.
  effectRoutine_ = 0;
  // The effect may have been changed through SetEnemyEffect during the wait; then it isn't this
  // routine's to clear.
  if (enemyEffect != effect || isDead) co_return;
  SetEnemyEffect(ENEMYEFFECT::NONE);
  if (anim) anim->SetEnabled(true);
}

// ---- game events ----

void Enemy::IGameOver() {
  isPlaying = false;
  // An eating enemy carries on after the game is over. SetEnemyState alone would let the change
  // through while the game state is still Playing.
  if (enemyState == ENEMYSTATE::EATING) return;
  SetEnemyState(playerDieBehavior == PLAYERDIEBEHAVIOR::IDLE ? ENEMYSTATE::IDLE : ENEMYSTATE::WALK);
}

void Enemy::IOnRespawn() {
  isPlaying = true;
  SetEnemyState(ENEMYSTATE::WALK);
  // Forgets the player and resets the speed, so the enemy has to detect the player anew after a
  // respawn.
  DismissDetectPlayer();
}

// ---- helpers ----

void Enemy::PlayRandom(const Clips& clips) const {
  SoundManager::PlaySfx(clips);
}

bool Enemy::PlayerPlaying() const {
  return GameManager::Instance && GameManager::Instance->Player &&
         GameManager::Instance->Player->isPlaying;
}

sd::Vec2 Enemy::PlayerPosition() const {
  // The origin stands for no player, which can't be told from a player at (0, 0); callers that
  // care test for the player first, as TurnToPlayer does.
  if (!GameManager::Instance || !GameManager::Instance->Player) return {};
  return GameManager::Instance->Player->transform().position().xy();
}

void Enemy::Remove(float delaySeconds) {
  sd::Destroy(&gameObject(), delaySeconds);
}

}  // namespace platformer
