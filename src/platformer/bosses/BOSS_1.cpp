// The platformer boss: movement, melee, damage, death and the special moves.
#include "platformer/bosses/BOSS_1.h"

#include "platform/core/Reflection.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/ObjectTemplate.h"
#include "platform/fx/EarthquakeShake.h"
#include "platform/fx/GhostTrail.h"
#include "platform/fx/ObjectPool.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platformer/Controller2D.h"
#include "platformer/ControllerInput.h"
#include "platformer/EnemySpawnItem.h"
#include "platformer/GameManager.h"
#include "platformer/MenuManager.h"
#include "platformer/Player.h"
#include "platformer/SoundManager.h"
#include "platformer/bosses/ChasingStone.h"
#include "platformer/bosses/IBossAttackOrder.h"
#include "platformer/bosses/IBossHealthbar.h"
#include "platformer/bosses/IFallingRow.h"
#include "platformer/bosses/ITornadoShot.h"
#include "platformer/enemies/CheckTargetHelper.h"
#include "platformer/enemies/HealthBarEnemyNew.h"
#include "presentation/BlackScreenUI.h"

// Runs a boss that waits for Play, shows itself, then walks after the character, strikes it in
// reach and performs special moves on request. Each frame Update decides whether walking and melee
// are allowed, works out a velocity and hands it to the controller. The special moves are
// coroutines that raise a flag for their duration; those flags hold back walking, melee or damage.
// Several moves only start an animation, and the matching Anim method, called by name, launches
// the shot or lets the waiting coroutine go on. Death stops the routines, clears the flags and
// either finishes the level or drops an item.
template <>
struct sd::EnumMembers<platformer::BOSS_1::BOSSTYPE> {
  static constexpr std::pair<const char*, platformer::BOSS_1::BOSSTYPE> list[] = {
      {"BOSS", platformer::BOSS_1::BOSSTYPE::BOSS},
      {"SUPER_ENEMY", platformer::BOSS_1::BOSSTYPE::SUPER_ENEMY}};
};
// Each entry pairs an enumerator with its text name, so a new enumerator needs an entry here too.
template <>
struct sd::EnumMembers<platformer::BOSS_1::PUNCHTYPE> {
  static constexpr std::pair<const char*, platformer::BOSS_1::PUNCHTYPE> list[] = {
      {"Auto", platformer::BOSS_1::PUNCHTYPE::Auto},
      {"OnlySpeedAttack", platformer::BOSS_1::PUNCHTYPE::OnlySpeedAttack},
      {"None", platformer::BOSS_1::PUNCHTYPE::None}};
};
template <>
struct sd::EnumMembers<platformer::BOSS_1::DEAD_BEHAIVIOR> {
  static constexpr std::pair<const char*, platformer::BOSS_1::DEAD_BEHAIVIOR> list[] = {
      {"FinishLevel", platformer::BOSS_1::DEAD_BEHAIVIOR::FinishLevel},
      {"None", platformer::BOSS_1::DEAD_BEHAIVIOR::None}};
};

namespace platformer {

namespace {

constexpr float kBlinkStep = 0.2f;      // seconds of each half of a hit blink
constexpr float kReachedPoint = 0.1f;   // a flight has arrived this close to its point
constexpr float kFlyingHitRadius = 1;   // the landing of a flying attack hurts within this
constexpr float kLowCeilingGap = 0.6f;  // a falling row under a ceiling starts this far below
// Length of the ground and ceiling rays; a surface farther away counts as absent.
constexpr float kRayLength = 100;
constexpr float kHurtVolume = 0.7f;
constexpr int kFirstExplosions = 3, kLastExplosions = 4;
// Seconds waited after each explosion, the last of a series included.
constexpr float kExplosionGap = 0.5f;

// Without a GameManager the state reads as Menu, so MoveBlocked keeps the boss standing.
GameState CurrentState() {
  return GameManager::Instance ? GameManager::Instance->State : GameState::Menu;
}

Player* ThePlayer() {
  return GameManager::Instance ? GameManager::Instance->Player.get() : nullptr;
}

// Without a GameManager the mask falls back to the layer named "Player".
sd::LayerMask PlayerLayer() {
  return GameManager::Instance ? GameManager::Instance->playerLayer
                               : sd::LayerMask::GetMask({"Player"});
}

// The condition is taken by value, so the coroutine frame owns it for as long as the wait lasts,
// also when the caller passed a temporary lambda.
sd::Routine WaitWhile(std::function<bool()> condition) {
  co_await sd::While{std::move(condition)};
}

}  // namespace

// speed and Speed are two separate fields: the first is the walking speed, the second the factor
// SpeedAttackCo puts on it. The method names are used as strings, such as "FinishMeleeAttack" in
// MeleeAttack, so renaming one means changing its callers too.
void BOSS_1::Describe(sd::TypeInfo<BOSS_1>& t) {
  t.Field("bossType", &BOSS_1::bossType)
      .Field("bossIcon", &BOSS_1::bossIcon)
      .Field("deadBehavior", &BOSS_1::deadBehavior)
      .Field("speed", &BOSS_1::speed)
      .Field("health", &BOSS_1::health)
      .Field("healthBarOffset", &BOSS_1::healthBarOffset)
      .Field("gravity", &BOSS_1::gravity)
      .Field("_eqTime", &BOSS_1::_eqTime)
      .Field("_eqSpeed", &BOSS_1::_eqSpeed)
      .Field("_eqSize", &BOSS_1::_eqSize)
      .Field("centerPoint", &BOSS_1::centerPoint)
      .Field("deadFX", &BOSS_1::deadFX)
      .Field("showupSound", &BOSS_1::showupSound)
      .Field("attackSound", &BOSS_1::attackSound)
      .Field("deadSound", &BOSS_1::deadSound)
      .Field("hurtSound", &BOSS_1::hurtSound)
      .Field("dieExplosionFX", &BOSS_1::dieExplosionFX)
      .Field("dieExplosionSize", &BOSS_1::dieExplosionSize)
      .Field("dieExplosionSound", &BOSS_1::dieExplosionSound)
      .Field("blinking", &BOSS_1::blinking)
      .Field("whiteMaterial", &BOSS_1::whiteMaterial)
      .Field("characterImage", &BOSS_1::characterImage)
      .Field("punchType", &BOSS_1::punchType)
      .Field("MA_rate", &BOSS_1::MA_rate)
      .Field("meleeDamageZone", &BOSS_1::meleeDamageZone)
      .Field("givePlayerDamage", &BOSS_1::givePlayerDamage)
      .Field("MeleePoint", &BOSS_1::MeleePoint)
      .Field("animMeleeAttackTrigger", &BOSS_1::animMeleeAttackTrigger)
      .Field("disappearSound", &BOSS_1::disappearSound)
      .Field("disappearPointGroup", &BOSS_1::disappearPointGroup)
      .Field("useTrack", &BOSS_1::useTrack)
      .Field("ts_timeToLive", &BOSS_1::ts_timeToLive)
      .Field("Stone", &BOSS_1::Stone)
      .Field("attackPoint", &BOSS_1::attackPoint)
      .Field("speadBullet", &BOSS_1::speadBullet)
      .Field("throwSound", &BOSS_1::throwSound)
      .Field("speedAttackSound", &BOSS_1::speedAttackSound)
      .Field("speedAttackTime", &BOSS_1::speedAttackTime)
      .Field("Speed", &BOSS_1::Speed)
      .Field("speedAttackUseGhostFX", &BOSS_1::speedAttackUseGhostFX)
      .Field("useWaveAnimation", &BOSS_1::useWaveAnimation)
      .Field("SuperAttackBullet", &BOSS_1::SuperAttackBullet)
      .Field("delayPerAttack", &BOSS_1::delayPerAttack)
      .Field("attackTimes", &BOSS_1::attackTimes)
      .Field("superAttackSound", &BOSS_1::superAttackSound)
      .Field("numberBulletFA", &BOSS_1::numberBulletFA)
      .Field("delayFA", &BOSS_1::delayFA)
      .Field("speedFA", &BOSS_1::speedFA)
      .Field("spaceFA", &BOSS_1::spaceFA)
      .Field("distancePlayerHeadFA", &BOSS_1::distancePlayerHeadFA)
      .Field("soundBPrepareFA", &BOSS_1::soundBPrepareFA)
      .Field("soundAttackFA", &BOSS_1::soundAttackFA)
      .Field("fallingAttackBullet", &BOSS_1::fallingAttackBullet)
      .Field("layerGround", &BOSS_1::layerGround)
      .Field("flyPointGroup", &BOSS_1::flyPointGroup)
      .Field("fly_speed", &BOSS_1::fly_speed)
      .Field("waitingBeforeAttack", &BOSS_1::waitingBeforeAttack)
      .Field("flyAttackSpeed", &BOSS_1::flyAttackSpeed)
      .Field("flyingAttackDamage", &BOSS_1::flyingAttackDamage)
      .Field("FlyingAttackBeginFX", &BOSS_1::FlyingAttackBeginFX)
      .Field("FlyingAttackEndFX", &BOSS_1::FlyingAttackEndFX)
      .Field("soundFlyingAttackPrepare", &BOSS_1::soundFlyingAttackPrepare)
      .Field("soundFlyingAttackExplosion", &BOSS_1::soundFlyingAttackExplosion)
      .Field("airAttackSound", &BOSS_1::airAttackSound)
      .Field("spreadBullet", &BOSS_1::spreadBullet)
      .Field("spreadBulletAttackSound", &BOSS_1::spreadBulletAttackSound)
      .Field("TA_Trigger", &BOSS_1::TA_Trigger)
      .Field("TA_twoDirection", &BOSS_1::TA_twoDirection)
      .Field("TA_damagePerBullet", &BOSS_1::TA_damagePerBullet)
      .Field("TA_bulletSpeed", &BOSS_1::TA_bulletSpeed)
      .Field("TA_Tornado", &BOSS_1::TA_Tornado)
      .Field("TA_sound", &BOSS_1::TA_sound)
      .Field("TA_numberOfTornado", &BOSS_1::TA_numberOfTornado)
      .Field("TA_timneDelayTornado", &BOSS_1::TA_timneDelayTornado)
      .Field("TA_earthQuakeFX", &BOSS_1::TA_earthQuakeFX)
      .Field("BA_bullet", &BOSS_1::BA_bullet)
      .Field("BA_startPoint", &BOSS_1::BA_startPoint)
      .Field("BA_distance", &BOSS_1::BA_distance)
      .Field("BA_bulletSpeed", &BOSS_1::BA_bulletSpeed)
      .Field("BA_soundBegin", &BOSS_1::BA_soundBegin)
      .Field("BA_soundEnd", &BOSS_1::BA_soundEnd)
      .Method("Play", &BOSS_1::Play)
      .Method("AnimMeleeAttack", &BOSS_1::AnimMeleeAttack)
      .Method("AnimThrowAttack", &BOSS_1::AnimThrowAttack)
      .Method("AnimSpreadAttack", &BOSS_1::AnimSpreadAttack)
      .Method("AnimTornatoAttack", &BOSS_1::AnimTornatoAttack)
      .Method("AnimBoomerang", &BOSS_1::AnimBoomerang)
      .Method("FinishMeleeAttack", &BOSS_1::FinishMeleeAttack);
}

void BOSS_1::Start() {
  controller_ = GetComponent<Controller2D>();
  detector_ = GetComponent<CheckTargetHelper>();
  if (!detector_)
    sd::Log::Warning("BOSS_1: no CheckTargetHelper beside the boss; it never sees the character");
  anim_ = GetComponent<sd::Animator>();
  ghost_ = GetComponent<sd::GhostTrail>();
  // An attack order on the boss itself wins; otherwise one found anywhere in the scene is used.
  order_ = GetComponent<IBossAttackOrder>();
  if (!order_) order_ = sd::FindObjectOfType<IBossAttackOrder>();
  if (!characterImage) characterImage = GetComponentInChildren<sd::SpriteRenderer>();
  // The normal colour is taken once, before any blink, so that blinks and death can return to it
  // whatever colour is showing at that moment.
  if (characterImage) objMat = characterImage->color;
  // _direction must agree with the rotation from the start, because Flip only reverses it.
  _direction = {isFacingRight() ? 1.0f : -1.0f, 0};
  currentHealth = health;
  if (ghost_) ghost_->SetEnabled(false);
  disappearPoints = TakeChildPoints(disappearPointGroup);
  flyPoints = TakeChildPoints(flyPointGroup);
}

// Copies the world positions of the group's children once; moving the points later changes
// nothing. A missing group gives an empty list, which the moves take as staying in place.
std::vector<sd::Vec3> BOSS_1::TakeChildPoints(const sd::Ref<sd::Transform>& group) {
  std::vector<sd::Vec3> points;
  if (!group) return points;
  for (sd::Transform* child : group->children()) points.push_back(child->position());
  // The group stays where it is when the boss walks off.
  group->SetParent(nullptr, true);
  return points;
}

// ---- Fight start ---------------------------------------------------------------------------

void BOSS_1::Play() {
  // Later calls do nothing. An arena that sends "Play" on release repeats it for each script of
  // the enemy, and the entrance must run once.
  if (isPlaying) return;
  isPlaying = true;
  StartRoutine(ShowUpCo());
}

// The entrance lasts one second, in which moving is still false and the boss does not walk.
// Walking and the attack order begin together after it.
sd::Routine BOSS_1::ShowUpCo() {
  if (bossType == BOSSTYPE::BOSS && IBossHealthbar::Current)
    IBossHealthbar::Current->Init(bossIcon, health);
  if (bossType == BOSSTYPE::SUPER_ENEMY) MakeSmallBar();
  Sfx(showupSound);
  SetAnimTrigger("showup");
  co_await sd::Seconds{1};
  moving = true;
  if (order_)
    order_->Play();
  else
    sd::Log::Warning("BOSS_1: no attack order in the scene; the boss only walks and strikes");
}

// ---- Every frame ---------------------------------------------------------------------------

void BOSS_1::Update() {
  if (anim_) anim_->SetFloat("speed", std::fabs(velocity.x));
  walking_ = false;
  if (!MoveBlocked()) {
    DetectAndWalk();
    TryMelee();
    const float dt = sd::Time::deltaTime();
    const bool grounded = controller_ && controller_->collisions.below;
    // The sign comes from the facing and the size from both speeds: with speed 2 and mulSpeed 3 a
    // boss facing left aims for -6.
    const float target = walking_ && moving ? _direction.x * speed * mulSpeed : 0;
    velocity.x =
        sd::mathf::SmoothDamp(velocity.x, target, velocityXSmoothing_, grounded ? 0.1f : 0.2f, dt);
    // Smoothing applies only while the boss walks up to speed; a frame without walking stops it at
    // once.
    if (!walking_) velocity.x = 0;
    velocity.y -= gravity * dt;
  }
  MoveBySolver();
}

// True while the boss is dead, the game is not being played, the character has finished or a move
// that needs it standing is running. Melee and the speed attack are not in the list, since the
// boss may walk during them. A blocked call also clears the sideways speed, and keeps a living
// boss turned to the character during the super attack.
bool BOSS_1::MoveBlocked() const {
  const Player* player = ThePlayer();
  const bool blocked = isDead || CurrentState() != GameState::Playing ||
                       (player && player->isFinish) || disapearing || isSuperAttacking ||
                       isFallingObjectAttack || isFlyingAttack || isTornadoAttacking ||
                       isBoomerangeAttacking;
  if (!blocked) return false;
  auto& self = const_cast<BOSS_1&>(*this);
  self.velocity.x = 0;
  if (isSuperAttacking && !isDead) self.LookAtPlayer();
  return true;
}

void BOSS_1::DetectAndWalk() {
  if (!moving) return;
  Player* player = ThePlayer();
  const bool seen = player && detector_ && detector_->CheckTarget(1);
  isPlayerInRange = seen;
  if (!seen) return;
  const float dx = std::fabs(player->transform().position().x - transform().position().x);
  // Very near the character the boss stands still, so it does not turn back and forth over it. At
  // 0.2 units away it still walks towards a grounded character but waits under one in the air.
  if (dx <= 0.1f || (dx < 0.3f && !player->isGrounded())) return;
  LookAtPlayer();
  walking_ = true;
}

void BOSS_1::TryMelee() {
  // Auto strikes when its rate has run out and no other move is on. OnlySpeedAttack strikes during
  // the speed attack alone, without the rate check. None meets neither condition.
  const bool allowed = (punchType == PUNCHTYPE::Auto && !isMeleeAttacking &&
                        sd::Time::time() > ME_LastAttack + MA_rate && !isDoingOtherAttacking()) ||
                       (punchType == PUNCHTYPE::OnlySpeedAttack && isAttackSpeed);
  if (!allowed || !MeleePoint) return;
  if (!sd::Physics::OverlapCircle(MeleePoint->position().xy(), meleeDamageZone, PlayerLayer()))
    return;
  // This only starts the swing; the damage comes later, from AnimMeleeAttack. The boss then stands
  // for one to three seconds.
  MeleeAttack();
  IdleDelay(1, 3);
}

// A flight sets the position itself, so the velocity is cleared first and the solver adds nothing
// to it. A dead boss is held the same way.
void BOSS_1::MoveBySolver() {
  if (isDead || isFlyingAttack) velocity = {};
  if (!controller_) return;
  controller_->Move(velocity.xy() * sd::Time::deltaTime(), false);
  // Contact above or below ends the vertical speed. Without this gravity would add up while the
  // boss stands, and it would drop at great speed from the next ledge.
  if (controller_->collisions.above || controller_->collisions.below) velocity.y = 0;
}

// ---- Small operations ----------------------------------------------------------------------

bool BOSS_1::isFacingRight() const {
  return std::fabs(transform().eulerAngles().y) < 1;
}

void BOSS_1::LookAtPlayer() {
  const Player* player = ThePlayer();
  if (!player) return;
  const bool playerRight = player->transform().position().x > transform().position().x;
  if (playerRight != isFacingRight()) Flip();
}

// Rotation and _direction turn together; changing only one would make the boss walk backwards.
void BOSS_1::Flip() {
  _direction = -_direction;
  sd::Vec3 angles = transform().eulerAngles();
  angles.y = isFacingRight() ? 180.0f : 0.0f;
  transform().SetEulerAngles(angles);
}

// Either value just stops the sideways speed; whether the boss walks on is decided by moving.
void BOSS_1::SetMoving(bool) {
  velocity.x = 0;
}

void BOSS_1::IdleDelay(float min, float max) {
  StartRoutine(IdleDelayCo(min, max));
}

// Clears moving for a random time, which stops walking but not melee or the special moves.
sd::Routine BOSS_1::IdleDelayCo(float min, float max) {
  moving = false;
  co_await sd::Seconds{sd::Random::Range(min, max)};
  moving = true;
}

// The speed attack counts here though it does not block walking, so an Auto boss does not strike
// while it charges.
bool BOSS_1::isDoingOtherAttacking() const {
  return disapearing || isAttackSpeed || isSuperAttacking || isFallingObjectAttack ||
         isFlyingAttack || isTornadoAttacking || isBoomerangeAttacking;
}

// How far the bottom of the box lies below Centre. With a box 2 high, offset 0.2 up and a centre
// point 0.5 above the position, the feet are 0.8 below the position, and the result is 1 - 0.2 +
// 0.5 = 1.3. Without a box it is 0.
float BOSS_1::FeetDepth() const {
  const auto* box = GetComponent<sd::BoxCollider>();
  if (!box) return 0;
  return box->size().y * 0.5f - box->offset().y - (transform().position().y - Centre().y);
}

// The position stands in when no centre point is set, so aiming and landing work for a boss
// without one.
sd::Vec2 BOSS_1::Centre() const {
  return (centerPoint ? centerPoint->position() : transform().position()).xy();
}

sd::Vec2 BOSS_1::PlayerCentre() const {
  const Player* player = ThePlayer();
  if (!player) return {};
  return (player->centerPoint ? player->centerPoint->position() : player->transform().position())
      .xy();
}

void BOSS_1::Sfx(const Clip& clip, float volume) {
  if (clip) SoundManager::PlaySfx(clip, volume);
}

void BOSS_1::SetAnimTrigger(const std::string& name) {
  if (anim_) anim_->SetTrigger(name);
}

void BOSS_1::SetAnimBool(const std::string& name, bool value) {
  if (anim_) anim_->SetBool(name, value);
}

// ---- Melee ---------------------------------------------------------------------------------

void BOSS_1::MeleeAttack() {
  isMeleeAttacking = true;
  ME_LastAttack = sd::Time::time();
  SetAnimTrigger(animMeleeAttackTrigger);
  // The swing ends after a second by this call, so a clip that never calls FinishMeleeAttack
  // cannot leave the boss stuck in it.
  CallLater("FinishMeleeAttack", 1);
}

void BOSS_1::FinishMeleeAttack() {
  isMeleeAttacking = false;
}

// The reach is tested again at the moment of the blow, since the character may have stepped away
// after the swing began. The sound plays for a miss as well.
void BOSS_1::AnimMeleeAttack() {
  if (MeleePoint) {
    const sd::Vec2 at = MeleePoint->position().xy();
    if (sd::Physics::OverlapCircle(at, meleeDamageZone, PlayerLayer()))
      if (Player* player = ThePlayer())
        player->TakeDamage(givePlayerDamage, {0, 3}, &gameObject(), sd::Vec3(at));
  }
  Sfx(attackSound);
}

// ---- Damage and death ----------------------------------------------------------------------

void BOSS_1::TakeDamage(int damage, sd::Vec2, sd::SceneObject*, sd::Vec3) {
  // No damage counts before the fight starts, after death, while disappearing, or from the
  // preparation of a plain flying attack to its end.
  if (!isPlaying || isDead || disapearing || isFlyingAttackPrepare) return;
  currentHealth -= damage;
  // Health is whole, so below 1 means none left: 10 health and a hit of 10 leave 0, which is
  // death.
  isDead = currentHealth < 1;
  UpdateHealthBar();
  if (isDead) return Die();
  // The hit animation is held back during a swing so that it does not cut the swing short.
  if (!isMeleeAttacking) SetAnimTrigger("hit");
  StartRoutine(BlinkCo());
  Sfx(hurtSound, kHurtVolume);
}

void BOSS_1::UpdateHealthBar() {
  if (bossType == BOSSTYPE::BOSS && IBossHealthbar::Current)
    IBossHealthbar::Current->UpdateHealth(currentHealth);
  // The small bar takes a share, not points: 30 of 120 health gives 0.25. The casts keep the
  // division from rounding down to 0, and the test avoids dividing by zero.
  if (bossType == BOSSTYPE::SUPER_ENEMY && smallBar_ && health > 0)
    smallBar_->UpdateValue(static_cast<float>(currentHealth) / static_cast<float>(health));
}

// The small bar is built at the boss plus its offset and given the boss's transform and the same
// offset. If the resource or its component is missing, smallBar_ stays empty and UpdateHealthBar
// passes over it.
void BOSS_1::MakeSmallBar() {
  auto bar = sd::Resources::Load<sd::ObjectTemplate>("HealthBar");
  if (!bar) {
    sd::Log::Warning("BOSS_1: no \"HealthBar\" resource; the boss fights without its small bar");
    return;
  }
  const sd::Vec3 offset{healthBarOffset.x, healthBarOffset.y, 0};
  sd::SceneObject* made = sd::InstantiateTemplate(*bar, transform().position() + offset);
  if (!made) return;
  smallBar_ = made->GetComponent<HealthBarEnemyNew>();
  if (smallBar_) smallBar_->Init(&transform(), offset);
}

sd::Routine BOSS_1::BlinkCo() {
  // One blink takes two steps, 0.4 seconds, and only whole blinks are made: a blinking time of 1.5
  // gives 3.75, cut to 3 blinks or 1.2 seconds.
  const int times = static_cast<int>(blinking * 0.5f / kBlinkStep);
  for (int i = 0; i < times; ++i) {
    if (characterImage) characterImage->color = whiteMaterial;
    co_await sd::Seconds{kBlinkStep};
    // The stored colour is restored, not the one found when the blink began, which during a second
    // hit could be the blink colour itself.
    if (characterImage) characterImage->color = objMat;
    co_await sd::Seconds{kBlinkStep};
  }
}

void BOSS_1::Die() {
  // Stopping comes first, because the death routines started below would otherwise be stopped too.
  // The halted moves can no longer lower their own flags or restore the ghost trail, the colour
  // and the boomerang, so the lines that follow do it for them.
  StopAllRoutines();
  CancelAllCalls();
  disapearing = isAttackSpeed = isSuperAttacking = isFallingObjectAttack = false;
  isFlyingAttack = isFlyingAttackPrepare = isTornadoAttacking = isBoomerangeAttacking = false;
  isMeleeAttacking = false;
  if (ghost_) ghost_->SetEnabled(false);
  if (characterImage) characterImage->color = objMat;
  if (_BA_bullet) sd::Destroy(_BA_bullet.get());
  SetAnimBool("isDead", true);
  DisableColliders();
  if (deadBehavior == DEAD_BEHAIVIOR::FinishLevel) {
    StartRoutine(FinishLevelCo());
    // A boss that finishes the level skips the die animation, the death sound and the item drop;
    // its explosions take their place.
    return;
  }
  SetAnimTrigger("die");
  Sfx(deadSound);
  if (auto* drop = GetComponent<EnemySpawnItem>()) drop->SpawnItem();
  StartRoutine(DeadFxCo());
}

void BOSS_1::DisableColliders() {
  std::vector<sd::BoxCollider*> boxes;
  std::vector<sd::CircleCollider*> circles;
  gameObject().GetComponents(boxes);
  gameObject().GetComponents(circles);
  for (sd::BoxCollider* c : boxes) c->SetEnabled(false);
  for (sd::CircleCollider* c : circles) c->SetEnabled(false);
}

// The effect follows the death animation by two seconds and appears where the boss is then.
sd::Routine BOSS_1::DeadFxCo() {
  co_await sd::Seconds{2};
  if (deadFX) sd::Instantiate(*deadFX, transform().position()).SetActive(true);
}

// The ending takes 7.5 seconds: 1 of stillness, 1.5 for three explosions, 2 while the white cover
// is up, 2 for four more explosions and 1 while it hides. Only then is the level finished. The
// boss switches itself off last, when the routine has nothing left to do.
sd::Routine BOSS_1::FinishLevelCo() {
  SoundManager::PauseMusic(true);
  if (anim_) anim_->SetEnabled(false);
  if (ControllerInput::Instance) ControllerInput::Instance->StopMove();
  if (MenuManager::Instance) {
    MenuManager::Instance->TurnController(false);
    MenuManager::Instance->TurnGUI(false);
  }
  co_await sd::Seconds{1};
  co_await ExplosionsCo(kFirstExplosions);
  auto* cover = presentation::BlackScreenUI::instance;
  if (cover) cover->Show(2, sd::Color::White());
  co_await sd::Seconds{2};
  co_await ExplosionsCo(kLastExplosions);
  if (cover) cover->Hide(1);
  co_await sd::Seconds{1};
  if (GameManager::Instance) GameManager::Instance->GameFinish(1);
  gameObject().SetActive(false);
}

sd::Routine BOSS_1::ExplosionsCo(int count) {
  for (int i = 0; i < count; ++i) {
    Explode();
    co_await sd::Seconds{kExplosionGap};
  }
}

// Explosions spread to both sides but only upwards from the position: a size of (1, 2) gives x
// from -1 to 1 and y from 0 to 2. Each one shakes the view.
void BOSS_1::Explode() {
  const sd::Vec3 at =
      transform().position() + sd::Vec3(sd::Random::Range(-dieExplosionSize.x, dieExplosionSize.x),
                                        sd::Random::Range(0.0f, dieExplosionSize.y), 0);
  if (dieExplosionFX) sd::Instantiate(*dieExplosionFX, at).SetActive(true);
  Sfx(dieExplosionSound);
  sd::EarthquakeShake::Play(_eqTime, _eqSpeed, _eqSize);
}

// The boomerang is destroyed here because the swing that would have removed it is stopped.
void BOSS_1::IGameOver() {
  if (_BA_bullet) sd::Destroy(_BA_bullet.get());
  StopAllRoutines();
}

// ---- Moves ---------------------------------------------------------------------------------

void BOSS_1::DisappearShowAction() {
  StartRoutine(DisappearCo());
}

// Takes two seconds, with the jump in the middle. disapearing is up all the while, so the boss
// neither walks nor takes damage. Without points it reappears where it was.
sd::Routine BOSS_1::DisappearCo() {
  disapearing = true;
  Sfx(disappearSound);
  co_await sd::Seconds{1};
  if (!disappearPoints.empty())
    transform().SetPosition(
        disappearPoints[sd::Random::Range(0, static_cast<int>(disappearPoints.size()))]);
  Sfx(disappearSound);
  co_await sd::Seconds{1};
  disapearing = false;
}

// Starts only the throw animation and a short pause; the stones themselves come from
// AnimThrowAttack. FlyingAttackCo uses it in the air as well.
void BOSS_1::ThrowStoneCoAction() {
  Sfx(throwSound);
  SetAnimTrigger("Throw");
  IdleDelay(0.2f, 1);
}

void BOSS_1::AnimThrowAttack() {
  if (isDead || !Stone) return;
  const sd::Vec3 from = attackPoint ? attackPoint->position() : transform().position();
  for (int i = 0; i < speadBullet; ++i) {
    const sd::Vec3 at = from + sd::Vec3(0, useTrack ? i * 0.5f : 0.0f, 0);
    sd::SceneObject& stone = sd::Instantiate(*Stone, at);
    // The first value fans the stones out around zero by whole-number division: three stones get
    // 1, 0 and -1, four get 2, 1, 0 and -1. With useTrack they also start half a unit above one
    // another.
    if (auto* chasing = stone.GetComponent<ChasingStone>())
      chasing->Init(static_cast<float>(speadBullet / 2 - i), 0, useTrack);
    // Switched on only after Init, so the stone begins with its values set; this also wakes a copy
    // made from an inactive object.
    stone.SetActive(true);
    sd::Destroy(&stone, ts_timeToLive);
  }
}

void BOSS_1::SpeedAttackCoAction() {
  StartRoutine(SpeedAttackCo());
}

// The boss goes on walking, faster by the factor Speed. isAttackSpeed is what lets an
// OnlySpeedAttack boss strike during this time.
sd::Routine BOSS_1::SpeedAttackCo() {
  Sfx(speedAttackSound);
  isAttackSpeed = true;
  mulSpeed = Speed;
  if (ghost_) ghost_->SetEnabled(speedAttackUseGhostFX);
  co_await sd::Seconds{speedAttackTime};
  isAttackSpeed = false;
  mulSpeed = 1;
  if (ghost_) ghost_->SetEnabled(false);
}

void BOSS_1::SuperAttackCoAction() {
  StartRoutine(SuperAttackCo());
}

sd::Routine BOSS_1::SuperAttackCo() {
  isSuperAttacking = true;
  // The volley ends early when the game leaves play, and the flag is still lowered afterwards.
  for (int i = 0; i < attackTimes && CurrentState() == GameState::Playing; ++i) {
    if (SuperAttackBullet) {
      // The copy keeps the place and rotation of the object it is made from, so where that object
      // stands decides where the flame appears, not the boss's position.
      sd::SceneObject& flame =
          sd::Instantiate(*SuperAttackBullet, SuperAttackBullet->transform().position(),
                          SuperAttackBullet->transform().eulerAngles());
      flame.SetActive(true);
    }
    if (useWaveAnimation) SetAnimTrigger("SuperAttack");
    Sfx(superAttackSound);
    co_await sd::Seconds{delayPerAttack};
  }
  isSuperAttacking = false;
}

void BOSS_1::FallingObjectAttackCoAction() {
  StartRoutine(FallingObjectAttackCo());
}

sd::Routine BOSS_1::FallingObjectAttackCo() {
  isFallingObjectAttack = true;
  if (Player* player = ThePlayer(); player && fallingAttackBullet) {
    // The ray begins one unit up, and that unit is added back to its distance. With a wanted
    // height of 5 and a ceiling hit at 2, the ceiling is 3 above the character and the row starts
    // at 3 - 0.6 = 2.4. If the sum comes out above the wanted height, the wanted height stays.
    const sd::Vec2 head = player->transform().position().xy() + sd::Vec2(0, 1);
    float h = distancePlayerHeadFA;
    const sd::RaycastHit ceiling = sd::Physics::Raycast(head, {0, 1}, kRayLength, layerGround);
    // The ray starts a unit above the character: under a low ceiling the row starts
    // kLowCeilingGap below the ceiling itself.
    if (ceiling && ceiling.distance < h) h = std::min(h, ceiling.distance + 1 - kLowCeilingGap);
    const sd::Vec3 at = player->transform().position() + sd::Vec3(0, h, 0);
    sd::SceneObject& row = sd::Instantiate(*fallingAttackBullet, at);
    // The row gets its count, timing and spacing before it is switched on.
    if (auto* settings = row.GetComponent<IFallingRow>())
      settings->Init(numberBulletFA, delayFA, speedFA, spaceFA);
    row.SetActive(true);
  }
  SetAnimTrigger("fallingAttack");
  Sfx(soundBPrepareFA);
  // The second animation begins 0.1 seconds before the row's delay has passed: with delayFA 1 it
  // starts after 0.9 seconds.
  co_await sd::Seconds{delayFA - 0.1f};
  SetAnimTrigger("fallingAttackB");
  Sfx(soundAttackFA);
  co_await sd::Seconds{1};
  isFallingObjectAttack = false;
}

void BOSS_1::FlyingAttackCoAction(bool throwStone, bool throwSpreadBullet) {
  StartRoutine(FlyingAttackCo(throwStone, throwSpreadBullet));
}

// Moves the position directly, without the solver, and keeps z. MoveTowards does not pass the
// point, so the loop ends within kReachedPoint of it. A speed of 0 or less is refused because the
// loop would never end.
sd::Routine BOSS_1::FlyTo(sd::Vec2 point, float flySpeed) {
  if (flySpeed <= 0) {
    sd::Log::Warning("BOSS_1: a flying speed of 0 or less never arrives; the flight is skipped");
    co_return;
  }
  while (sd::Vec2::Distance(transform().position().xy(), point) > kReachedPoint) {
    LookAtPlayer();
    const sd::Vec3 at = transform().position();
    transform().SetPosition(
        sd::Vec3::MoveTowards(at, {point.x, point.y, at.z}, flySpeed * sd::Time::deltaTime()));
    co_await sd::NextFrame{};
  }
}

// Flies to a random point if there are any, then either throws or dives. When both throws are
// asked for, the stone wins. isFlyingAttack stays up throughout, so the solver and gravity do not
// pull the boss down.
sd::Routine BOSS_1::FlyingAttackCo(bool throwStone, bool throwSpreadBullet) {
  isFlyingAttack = true;
  if (!flyPoints.empty()) {
    const sd::Vec3 point = flyPoints[sd::Random::Range(0, static_cast<int>(flyPoints.size()))];
    SetAnimBool("isFlying", true);
    co_await FlyTo(point.xy(), fly_speed);
  }
  if (throwStone || throwSpreadBullet) {
    co_await sd::Seconds{sd::Random::Range(0.5f, 2.0f)};
    LookAtPlayer();
    if (throwStone)
      ThrowStoneCoAction();
    else
      SetAnimTrigger("SkillSpread");
    co_await sd::Seconds{sd::Random::Range(0.5f, 1.0f)};
  } else {
    co_await PlainFlyingAttackCo();
  }
  SetAnimBool("isFlying", false);
  SetAnimBool("isFlyingAttack", false);
  // The flight leaves no speed behind: from the next frame the boss falls from rest under gravity.
  // The flags are lowered here also when the dive was called off early.
  velocity = {};
  isFlyingAttack = isFlyingAttackPrepare = false;
}

sd::Routine BOSS_1::PlainFlyingAttackCo() {
  isFlyingAttackPrepare = true;
  Sfx(soundFlyingAttackPrepare, kHurtVolume);
  if (FlyingAttackBeginFX)
    sd::Instantiate(*FlyingAttackBeginFX, sd::Vec3(Centre())).SetActive(true);
  co_await sd::Seconds{waitingBeforeAttack};
  Player* player = ThePlayer();
  // Giving up here returns to FlyingAttackCo, which resets the animation and the flags. A player
  // found also means that a GameManager exists, which the ray below relies on.
  if (!player || !player->isPlaying) co_return;
  LookAtPlayer();
  const sd::Vec2 from = Centre();
  const sd::Vec2 toPlayer = PlayerCentre() - from;
  // The ray runs on past the character for up to kRayLength, so the dive usually ends on the
  // ground along that line. If it meets no ground, the target is the character's centre.
  const sd::RaycastHit ground = sd::Physics::Raycast(from, toPlayer.Normalized(), kRayLength,
                                                     GameManager::Instance->groundLayer);
  targetFlyingAttack = ground ? ground.point : PlayerCentre();
  Sfx(airAttackSound);
  SetAnimBool("isFlyingAttack", true);
  // The body centre dives to the target; on the ground it stops with its feet on the surface,
  // never sunk into it (the solver cannot lift a body out of the ground).
  sd::Vec2 offset = transform().position().xy() - Centre();
  // The flight moves the position, not the centre, so the difference is added to the target. On
  // ground the feet depth comes on top: with 1.3 the centre ends 1.3 above the surface and the
  // feet on it.
  if (ground) offset.y += FeetDepth();
  co_await FlyTo(targetFlyingAttack + offset, flyAttackSpeed);
  if (FlyingAttackEndFX)
    sd::Instantiate(*FlyingAttackEndFX, sd::Vec3(targetFlyingAttack)).SetActive(true);
  Sfx(soundFlyingAttackExplosion);
  // The blow is tested around the boss's centre after landing, so a character that has moved out
  // of the radius in time is not hurt.
  if (sd::Physics::OverlapCircle(Centre(), kFlyingHitRadius, PlayerLayer()))
    player->TakeDamage(flyingAttackDamage, {0, 3}, &gameObject(), sd::Vec3(Centre()));
}

void BOSS_1::AnimSpreadAttack() {
  Sfx(spreadBulletAttackSound, kHurtVolume);
  if (!spreadBullet) return;
  // The burst comes from the pool and is placed before it is switched on, so it does not start at
  // the spot of its last use.
  sd::SceneObject& burst = sd::ObjectPool::GetNextObject(*spreadBullet, false);
  burst.transform().SetPosition(transform().position());
  burst.SetActive(true);
}

void BOSS_1::TORNADOAttackCoAction() {
  StartRoutine(TornadoCo());
}

// Opens the wait in TornadoCo; the tornadoes are made there. After death it does nothing, as the
// waiting routine has been stopped.
void BOSS_1::AnimTornatoAttack() {
  if (isDead) return;
  TA_allowSpawn = true;
  if (TA_earthQuakeFX) sd::EarthquakeShake::Play(_eqTime, _eqSpeed, _eqSize);
  Sfx(TA_sound);
}

sd::Routine BOSS_1::TornadoCo() {
  isTornadoAttacking = true;
  SetAnimTrigger(TA_Trigger);
  // Waits for the animation to reach its moment. Without a call to AnimTornatoAttack the move does
  // not go on, and the boss keeps standing.
  co_await WaitWhile([this] { return !TA_allowSpawn; });
  for (int i = 0; i < TA_numberOfTornado; ++i) {
    if (TA_Tornado) {
      sd::SceneObject& tornado =
          sd::Instantiate(*TA_Tornado, transform().position() + sd::Vec3(0, 0.1f, 0));
      // Direction, damage and speed are set before the tornado is switched on. The delay runs even
      // when no tornado object is set, so the move keeps its length.
      if (auto* settings = tornado.GetComponent<ITornadoShot>())
        settings->Init(TA_twoDirection, TA_damagePerBullet, TA_bulletSpeed);
      tornado.SetActive(true);
    }
    co_await sd::Seconds{TA_timneDelayTornado};
  }
  co_await sd::Seconds{1};
  isTornadoAttacking = TA_allowSpawn = false;
}

void BOSS_1::BoomerangAttackCoAction() {
  StartRoutine(BoomerangCo());
}

void BOSS_1::AnimBoomerang() {
  allowThrowObject = true;
}

sd::Routine BOSS_1::BoomerangCo() {
  isBoomerangeAttacking = true;
  // Cleared before the wait, so a signal left from an earlier animation cannot throw the boomerang
  // too soon.
  allowThrowObject = false;
  SetAnimBool("boomerangAttack", true);
  velocity.x = 0;
  co_await WaitWhile([this] { return !allowThrowObject; });
  // With such a speed the angle in the swing would never reach 180. Only the throw is skipped; the
  // flags, the animation and the end sound below still follow.
  if (BA_bulletSpeed <= 0)
    sd::Log::Warning(
        "BOSS_1: BA_bulletSpeed of 0 or less never brings the boomerang back; none thrown");
  else
    co_await BoomerangSwingCo();
  isBoomerangeAttacking = allowThrowObject = false;
  SetAnimBool("boomerangAttack", false);
  Sfx(BA_soundEnd);
}

sd::Routine BOSS_1::BoomerangSwingCo() {
  Sfx(BA_soundBegin);
  // Read anew in each frame, so the boomerang comes back to the hand where it is now, while the
  // far point is fixed at the throw.
  const auto start = [this] {
    return (BA_startPoint ? BA_startPoint->position() : transform().position()).xy();
  };
  if (BA_bullet) {
    _BA_bullet = &sd::Instantiate(*BA_bullet, sd::Vec3(start()));
    _BA_bullet->SetActive(true);
  }
  const sd::Vec2 far = start() + sd::Vec2(isFacingRight() ? BA_distance : -BA_distance, 0);
  // Half a turn of a sine carries it out and back: at 30 degrees it is halfway, at 90 at full
  // distance, at 180 home again. A speed of 90 makes the trip last two seconds. The last step may
  // go past 180, where the sine is negative, and the clamp keeps the boomerang from passing behind
  // the hand.
  for (float a = 0; a < 180;) {
    a += BA_bulletSpeed * sd::Time::deltaTime();
    const float reach = std::clamp(std::sin(a * sd::kDeg2Rad), 0.0f, 1.0f);
    const sd::Vec2 s = start();
    if (_BA_bullet) _BA_bullet->transform().SetPosition(sd::Vec3(s + (far - s) * reach));
    co_await sd::NextFrame{};
  }
  if (_BA_bullet) sd::Destroy(_BA_bullet.get());
}

}  // namespace platformer
