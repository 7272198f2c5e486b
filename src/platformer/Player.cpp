// The platformer character's movement.
#include "platformer/Player.h"

#include "platform/core/Reflection.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/fx/EarthquakeShake.h"
#include "platform/fx/GhostTrail.h"
#include "platform/fx/ObjectPool.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platformer/CoinUIUpdater.h"
#include "platformer/ControllerInput.h"
#include "platformer/DefaultValue.h"
#include "platformer/GameManager.h"
#include "platformer/GlobalValue.h"
#include "platformer/ICanTakeDamage.h"
#include "platformer/IStandOnEvent.h"
#include "platformer/ItemType.h"
#include "platformer/KeyboardKeys.h"
#include "platformer/LevelMapType.h"
#include "platformer/MeleeAttack.h"
#include "platformer/RangeAttack.h"
#include "platformer/ScrollItem.h"
#include "platformer/SoundManager.h"
#include "platformer/TriggerEvent.h"
#include "presentation/CameraFollow.h"

namespace platformer {

namespace {

// Turns orders from keys, on-screen controls and other objects into a velocity, and moves the
// character with it. Update reads the keys, eases the horizontal speed toward the input and adds
// gravity; LateUpdate then settles dodge, wall slide and camera limits, hands the result to
// Controller2D and reacts to the collisions it reports. Flags such as isPlaying, isFrozen,
// isDogging and isBlinking are shared by nearly all of it and decide which orders and hits count.
// Timed states run as routines, which Kill stops, so Kill also has to reset what they would have
// put back.
constexpr float kDodgeWallProbe = 2;
constexpr float kWallProbe = 0.5f;
constexpr float kHeadBumpProbe = 0.5f;
constexpr float kCheckpointProbe = 100;
constexpr float kRespawnLift = 0.05f;  // a respawned character drops onto the ground
constexpr float kStrongestShield = 1e6f;

GameManager* Game() {
  return GameManager::Instance;
}

// The binding is a pointer to a KeyboardKeys member, so one helper serves each action. The arrow
// key works even when no bindings are active.
bool KeyHeld(const std::string KeyboardKeys::*binding, const char* arrow) {
  const KeyboardKeys* keys = KeyboardKeys::Active();
  return sd::Input::GetKey(arrow) || (keys && KeyboardKeys::Held(keys->*binding));
}
// A null arrow means the action has no fixed key and depends on its binding alone.
bool KeyDown(const std::string KeyboardKeys::*binding, const char* arrow) {
  const KeyboardKeys* keys = KeyboardKeys::Active();
  return (arrow && sd::Input::GetKeyDown(arrow)) || (keys && KeyboardKeys::Down(keys->*binding));
}
bool KeyUp(const std::string KeyboardKeys::*binding, const char* arrow) {
  const KeyboardKeys* keys = KeyboardKeys::Active();
  return (arrow && sd::Input::GetKeyUp(arrow)) || (keys && KeyboardKeys::Up(keys->*binding));
}

void RefreshCoinText() {
  if (auto* coinText = sd::FindObjectOfType<CoinUIUpdater>()) coinText->UpdateCoinUI();
}

sd::GhostTrail* GhostTrailOf(const sd::SceneObject& object) {
  return object.GetComponent<sd::GhostTrail>();
}

}  // namespace

// The strings "StopDogge" and "AllowCheckWall" are also what CallLater and CancelCall are given
// below, so a rename has to cover both places.
void Player::Describe(sd::TypeInfo<Player>& t) {
  t.Field("ID", &Player::ID)
      .Field("centerPoint", &Player::centerPoint)
      .Field("moveSpeed", &Player::moveSpeed)
      .Field("accelerationTimeAirborne", &Player::accelerationTimeAirborne)
      .Field("accelerationTimeGrounded", &Player::accelerationTimeGrounded)
      .Field("maxJumpHeight", &Player::maxJumpHeight)
      .Field("minJumpHeight", &Player::minJumpHeight)
      .Field("timeToJumpApex", &Player::timeToJumpApex)
      .Field("numberOfJumpMax", &Player::numberOfJumpMax)
      .Field("JumpEffect", &Player::JumpEffect)
      .Field("landingFX", &Player::landingFX)
      .Field("wallSlideJumpUp", &Player::wallSlideJumpUp)
      .Field("wallJumpClimb", &Player::wallJumpClimb)
      .Field("wallLeap", &Player::wallLeap)
      .Field("wallLayer", &Player::wallLayer)
      .Field("wallSlideSpeedHold", &Player::wallSlideSpeedHold)
      .Field("wallSlideSpeedNoHold", &Player::wallSlideSpeedNoHold)
      .Field("wallSlideSpeedLookOtherSide", &Player::wallSlideSpeedLookOtherSide)
      .Field("wallStickTime", &Player::wallStickTime)
      .Field("checkWallUp", &Player::checkWallUp)
      .Field("checkWallDown", &Player::checkWallDown)
      .Field("allowSlideWall", &Player::allowSlideWall)
      .Field("allowMeleeAttack", &Player::allowMeleeAttack)
      .Field("allowRangeAttack", &Player::allowRangeAttack)
      .Field("fb_useFallingDown", &Player::fb_useFallingDown)
      .Field("fd_TimeToActive", &Player::fd_TimeToActive)
      .Field("fd_timeIdle", &Player::fd_timeIdle)
      .Field("fb_sound", &Player::fb_sound)
      .Field("jumpSound", &Player::jumpSound)
      .Field("landSound", &Player::landSound)
      .Field("wallSlideSound", &Player::wallSlideSound)
      .Field("jumpSoundVolume", &Player::jumpSoundVolume)
      .Field("landSoundVolume", &Player::landSoundVolume)
      .Field("wallSlideSoundVolume", &Player::wallSlideSoundVolume)
      .Field("useDoggeGhostFX", &Player::useDoggeGhostFX)
      .Field("unlimitedDogge", &Player::unlimitedDogge)
      .Field("doggeCanMakeDamage", &Player::doggeCanMakeDamage)
      .Field("doggeDamage", &Player::doggeDamage)
      .Field("checkDoggeTargetHeight", &Player::checkDoggeTargetHeight)
      .Field("doggeTargetLayer", &Player::doggeTargetLayer)
      .Field("speedDogge", &Player::speedDogge)
      .Field("timeDogge", &Player::timeDogge)
      .Field("doggeConsume", &Player::doggeConsume)
      .Field("soundDogge", &Player::soundDogge)
      .Field("playEarthQuakeOnHitDogge", &Player::playEarthQuakeOnHitDogge)
      .Field("_eqTime", &Player::_eqTime)
      .Field("_eqSpeed", &Player::_eqSpeed)
      .Field("_eqSize", &Player::_eqSize)
      .Field("doggePowerBar", &Player::doggePowerBar)
      .Field("doggeType", &Player::doggeType)
      .Field("maxHealth", &Player::maxHealth)
      .Field("HurtEffect", &Player::HurtEffect)
      .Field("respawnFX", &Player::respawnFX)
      .Field("rateGetDmg", &Player::rateGetDmg)
      .Field("blinkingColor", &Player::blinkingColor)
      .Field("knockbackForce", &Player::knockbackForce)
      .Field("hurtSound", &Player::hurtSound)
      .Field("deadSound", &Player::deadSound)
      .Field("hurtSoundVolume", &Player::hurtSoundVolume)
      .Field("deadSoundVolume", &Player::deadSoundVolume)
      .Field("meleeVocalSound", &Player::meleeVocalSound)
      .Field("rangeVocalSound", &Player::rangeVocalSound)
      .Field("meleeVocalSoundVolume", &Player::meleeVocalSoundVolume)
      .Field("rangeVocalSoundVolume", &Player::rangeVocalSoundVolume)
      .Field("rangeAttack", &Player::rangeAttack)
      .Field("meleeAttack", &Player::meleeAttack)
      .Field("imageCharacterSprite", &Player::imageCharacterSprite)
      .Field("godBlinkColor", &Player::godBlinkColor)
      .Field("godObstacles", &Player::godObstacles)
      .Field("godDamageRate", &Player::godDamageRate)
      .Field("godSoundKeep", &Player::godSoundKeep)
      .Field("godEffectType", &Player::godEffectType)
      .Field("godTimer", &Player::godTimer)
      .Field("godmodeDamage", &Player::godmodeDamage)
      .Field("respawnSound", &Player::respawnSound)
      .Method("MoveLeft", &Player::MoveLeft)
      .Method("MoveRight", &Player::MoveRight)
      .Method("StopMove", &Player::StopMove)
      .Method("FallDown", &Player::FallDown)
      .Method("Jump", &Player::Jump)
      .Method("JumpOff", &Player::JumpOff)
      .Method("Dogge", &Player::Dogge)
      .Method("StopDogge", &Player::StopDogge)
      .Method("Flip", &Player::Flip)
      .Method("AllowCheckWall", &Player::AllowCheckWall)
      .Method("ForceStanding", &Player::ForceStanding)
      .Method("Kill", &Player::Kill)
      .Method("GameFinish", &Player::GameFinish)
      .Method("Frozen", &Player::Frozen)
      .Method("PausePlayer", &Player::PausePlayer)
      .Method("MeleeAttack", &Player::MeleeAttack)
      .Method("RangeAttack", &Player::RangeAttack)
      .Method("HoldingNormalBullet", &Player::HoldingNormalBullet)
      .Method("InitGodmode", &Player::InitGodmode)
      .Method("SetTripleDarts", &Player::SetTripleDarts);
}

// References set in the scene win; a component on the same object only fills a gap. The ghost
// trail starts off because dodges and speed boosts switch it on.
void Player::Awake() {
  controller = GetComponent<Controller2D>();
  animator_ = GetComponent<sd::Animator>();
  if (!rangeAttack) rangeAttack = GetComponent<platformer::RangeAttack>();
  if (!meleeAttack) meleeAttack = GetComponent<platformer::MeleeAttack>();
  if (!imageCharacterSprite) imageCharacterSprite = GetComponent<sd::SpriteRenderer>();
  if (sd::GhostTrail* ghost = GhostTrailOf(gameObject())) ghost->SetEnabled(false);
}

void Player::Start() {
  if (!controller) sd::Log::Error("Player: \"" + gameObject().name + "\" has no Controller2D");
  // Derived from constant acceleration: height 4 reached in 0.4 s gives gravity -50 and a take-off
  // speed of 20, and a minimum height of 1 gives sqrt(2 * 50 * 1) = 10. timeToJumpApex must be
  // above zero, since it is squared and divided by.
  gravity = -(2 * maxJumpHeight) / (timeToJumpApex * timeToJumpApex);
  maxJumpVelocity = std::fabs(gravity) * timeToJumpApex;
  minJumpVelocity = std::sqrt(2 * std::fabs(gravity) * minJumpHeight);
  // A positive x scale means facing right; Flip keeps the scale and this flag together.
  isFacingRight = transform().localScale().x > 0;
  numberOfJumpLeft = numberOfJumpMax;
  if (auto* follow = presentation::CameraFollow::Instance) {
    follow->manualControl = true;
    follow->SetTarget(this, this);
  }
  auto& loop = gameObject().AddComponent<sd::AudioSource>();
  loop.playOnAwake = false;
  loop.loop = true;
  loop.clip = wallSlideSound;
  loop.volume = wallSlideSoundVolume;
  wallSlideAudio_ = &loop;
  auto& god = gameObject().AddComponent<sd::AudioSource>();
  god.playOnAwake = false;
  god.loop = true;
  god.clip = godSoundKeep;
  // The god-mode loop is made silent by volume instead of being stopped; SetGodLoop raises and
  // lowers it.
  god.volume = 0;
  godAudio_ = &god;
  Health = maxHealth;
  lastPosX = transform().position().x;
  // A damaged stored power (negative, not a number, huge) gives no shield or the strongest one.
  const float shield = GlobalValue::UpgradeItemPower("shield");
  // A value that is not a number fails the comparison and gives 0. The cap comes before the cast
  // because converting a float too large for int is undefined. A power of 2.9 becomes 2, and 0.7
  // becomes 0.
  shieldPower = shield >= 1 ? static_cast<int>(std::min(shield, kStrongestShield)) : 0;
}

// ---- operations ----------------------------------------------------------------------------

void Player::MoveLeft() {
  if (!isPlaying) return;
  // The direction stays in input until something replaces it, so one call keeps the character
  // walking. Input is set even when Flip refuses to turn.
  input = {-1, 0};
  if (isFacingRight) Flip();
}

void Player::MoveRight() {
  if (!isPlaying) return;
  input = {1, 0};
  if (!isFacingRight) Flip();
}

void Player::StopMove() {
  // Has no isPlaying check, so a direction can be dropped at any time.
  input = {0, 0};
}

void Player::FallDown() {
  // Input y of -1 goes to Controller2D with the next move, and it also keeps Dogge from starting.
  input = {0, -1};
}

void Player::Flip() {
  // A sliding or pinned character keeps its facing, so code that has to turn it off a wall clears
  // wallSliding first.
  if (wallSliding || forceStannding) return;
  sd::Vec3 scale = transform().localScale();
  scale.x = -scale.x;
  transform().SetLocalScale(scale);
  isFacingRight = scale.x > 0;
}

void Player::AllowCheckWall() {
  // Re-arms both halves of the wall logic: WallCheck may look for walls again, and the next touch
  // counts as a first contact.
  allowCheckWall = firstContactWall = true;
}

void Player::ForceStanding(float delay) {
  // The earlier pin is stopped first; otherwise its end would release the new one too early.
  if (pin_) StopRoutine(pin_);
  pin_ = StartRoutine(Pin(delay));
}

sd::Routine Player::Pin(float delay) {
  // While the flag is set, Jump and Flip refuse and ApplyCameraLimits holds the horizontal speed
  // at zero. Gravity goes on working.
  input.x = 0;
  velocity.x = 0;
  forceStannding = true;
  co_await sd::Seconds{delay};
  forceStannding = false;
}

void Player::SetForce(float force, bool springPush) {
  // A spring push goes through even while the character blinks or is in god mode. It restores the
  // air jumps and restarts the fall timer, so the fall before the spring does not count toward a
  // heavy landing.
  if (springPush) {
    numberOfJumpLeft = numberOfJumpMax;
    fd_timeCounter = 0;
    velocity = {force, 0, 0};
    return;
  }
  if (!isBlinking && !GodMode) velocity = {force, 0, 0};
}

void Player::SetForce(sd::Vec2 force, bool springPush) {
  if (springPush) {
    numberOfJumpLeft = numberOfJumpMax;
    // As in the horizontal form, the fall before the push is forgotten. The difference here is
    // that the vertical speed is set as well, where the other form zeroes it.
    fd_timeCounter = 0;
  } else if (isBlinking || GodMode) {
    return;
  }
  velocity = {force.x, force.y, 0};
}

void Player::AddForce(float force) {
  // Adds to the current speed, and Update then eases it back toward the input's target.
  velocity.x += force;
}

void Player::Jump() {
  if (!isPlaying || forceStannding) return;
  // The wall comes before the ground and the air, because a sliding character is neither grounded
  // nor spending an air jump.
  if (wallSliding) {
    WallJump();
    return;
  }
  if (isGrounded()) {
    velocity.y = maxJumpVelocity;
    Spawn(JumpEffect);
    SoundManager::PlaySfx(jumpSound, jumpSoundVolume);
    numberOfJumpLeft = numberOfJumpMax;
    return;
  }
  // A ground jump sets the count to numberOfJumpMax. With a maximum of 2, the first air jump
  // leaves 1 and is allowed, the second leaves 0 and is refused. Walking off a ledge starts from
  // the 0 that AfterMove set, so it gives no air jump.
  numberOfJumpLeft -= 1;
  if (numberOfJumpLeft < 1) return;
  if (animator_) animator_->SetTrigger("doubleJump");
  // Air jumps use the smaller take-off speed, so they rise only to minJumpHeight.
  velocity.y = minJumpVelocity;
  Spawn(JumpEffect);
  SoundManager::PlaySfx(jumpSound, jumpSoundVolume);
}

void Player::WallJump() {
  // The check is switched off for a moment so that the wall being left does not catch the
  // character again at once. The zero jump count rules out an air jump straight after.
  allowCheckWall = false;
  wallSliding = false;
  numberOfJumpLeft = 0;
  timeToWallUnstick = 0;
  const float away = -static_cast<float>(wallDirX);
  // Pushing toward the wall climbs it, with the facing kept and 0.35 s before walls are looked for
  // again. Any other input leaps away. With the wall on the right (wallDirX 1), both give a
  // negative x speed for positive settings.
  if (input.x == static_cast<float>(wallDirX) && wallSlideJumpUp) {
    velocity = {away * wallJumpClimb.x, wallJumpClimb.y, 0};
    CallLater("AllowCheckWall", 0.35f);
  } else {
    velocity = {away * wallLeap.x, wallLeap.y, 0};
    Flip();
    // Lets the next wall be grabbed without pressing toward it, so wall-to-wall leaps need no
    // exact input.
    allowGrapNextWall = true;
    CallLater("AllowCheckWall", 0.05f);
  }
  SoundManager::PlaySfx(jumpSound, jumpSoundVolume);
}

void Player::JumpOff() {
  // Releasing the key early trims the rise: with a minimum of 10, a speed of 20 drops to 10, while
  // 8 or a fall is left alone.
  if (velocity.y > minJumpVelocity) velocity.y = minJumpVelocity;
}

void Player::Dogge(bool /*isDoublePress*/) {
  if (!isPlaying || isDogging) return;
  // From a wall slide, only a dodge away from the wall is accepted.
  if (wallSliding && (input.x == 0 || input.x == static_cast<float>(wallDirX))) return;
  if (input.y == -1) return;
  // Without a direction held, the dodge goes the way the character faces.
  doggeDirection = input.x != 0 ? input : sd::Vec2{isFacingRight ? 1.0f : -1.0f, 0};
  // Starting takes at least 5 units of power, but a running dodge may use up the rest; DodgeStep
  // ends it at zero.
  if (doggePowerBar < 5) return;
  const CollisionInfo& c = controller ? controller->collisions : CollisionInfo{};
  if ((c.right && doggeDirection.x == 1) || (c.left && doggeDirection.x == -1)) EndDodge();
  SoundManager::PlaySfx(soundDogge);
  isDogging = true;
  allowGrapNextWall = true;
  if (wallSliding) {
    allowCheckWall = false;
    wallSliding = false;
    timeToWallUnstick = 0;
    CallLater("AllowCheckWall", 0.1f);
  }
  // Starting a dodge takes the character out of the hiding layer.
  if (gameObject().layer == sd::Layers::NameToLayer("HidingZone"))
    gameObject().layer = sd::Layers::NameToLayer("Player");
  if (sd::GhostTrail* ghost = GhostTrailOf(gameObject())) ghost->SetEnabled(useDoggeGhostFX);
  // This is the normal end; DodgeStep can end the dodge sooner, at a wall or when the power runs
  // out.
  CallLater("StopDogge", timeDogge);
}

void Player::StopDogge() {
  EndDodge();
}

// The end of a dodge, however it ends. A pending timed end is dropped so that it cannot cut a
// later dodge short or stop a jump.
void Player::EndDodge() {
  CancelCall("StopDogge");
  isDogging = false;
  velocity.y = 0;
  if (sd::GhostTrail* ghost = GhostTrailOf(gameObject())) ghost->SetEnabled(false);
  // A dodge gives the air jumps back: with a maximum of 2, one more is possible before landing.
  numberOfJumpLeft = numberOfJumpMax;
}

void Player::Kill() {
  // A character can die before play starts (a fall during the level intro), but only once.
  if (isDead || isFinish) return;
  isPlaying = false;
  forceStannding = false;
  wallSliding = false;
  forceRunning = false;
  isDead = true;
  // This stops pinning, blinking, god mode, speed boost and teleport halfway. The flags, tint and
  // speed factor they would restore at their end are therefore reset by hand in this method.
  StopAllRoutines();
  pin_ = 0;
  input = {0, 0};
  SoundManager::PlaySfx(deadSound, deadSoundVolume);
  SetWallSlideLoop(false);
  if (animator_) animator_->SetTrigger("dead");
  // Has to come before isBlinking and GodMode are cleared below, since it depends on what they
  // were at the moment of death.
  if (!isBlinking && !GodMode) velocity = {0, 7, 0};
  isBlinking = false;  // the blinking routine was stopped: a revived character can be hurt
  Health = 0;
  Tint(sd::Color::White());
  allowCheckWall = firstContactWall = true;
  SetGodLoop(false);
  GodMode = false;
  mulSpeedc = 1;
  if (sd::GhostTrail* ghost = GhostTrailOf(gameObject())) ghost->SetEnabled(false);
}

void Player::Respawn(sd::Vec2 ground) {
  const sd::Rect box = FollowBounds();
  const float feet = transform().position().y - box.y;  // from the body's origin to its soles
  // The origin is placed so that the soles meet the ground: with the origin at y 3 and the box
  // bottom at 2.2, feet is 0.8, and ground at 10 gives 10.85 with the lift.
  transform().SetPosition({ground.x, ground.y + feet + kRespawnLift, transform().position().z});
  velocity = {0, 0, 0};
  isDead = false;
  Health = maxHealth;
  if (animator_) animator_->Play("Idle");
  // Turns play back on and restores the forced running of a runner level, both of which Kill had
  // switched off.
  IPlay();
  Spawn(respawnFX);
  SoundManager::PlaySfx(respawnSound);
  // Besides the flashing, this gives a spell without damage, because TakeDamage returns while
  // isBlinking is set.
  StartRoutine(Blink(rateGetDmg, godBlinkColor));
}

void Player::GameFinish() {
  input = {0, 0};
  isPlaying = false;
  // Once finished, the character can no longer be killed: Kill returns on this flag.
  isFinish = true;
  if (animator_) animator_->SetTrigger("finish");
}

void Player::Frozen(bool is_enable) {
  input = {0, 0};
  velocity = {0, 0, 0};
  // Both Update and LateUpdate return while this is set, so not even gravity moves the character.
  // The speed is cleared on release too, so it starts again from rest.
  isFrozen = is_enable;
  if (animator_) animator_->SetEnabled(!is_enable);
}

void Player::PausePlayer(bool pause) {
  input = {0, 0};
  // Unlike Frozen, this leaves movement running: a character paused in the air still falls, but
  // takes no damage and ignores jumps and attacks.
  isPlaying = !pause;
}

void Player::IPlay() {
  isPlaying = true;
  forceRunning =
      LevelMapType::Instance && LevelMapType::Instance->controllerType == CONTROLLER::RUNNER;
}

void Player::ISuccess() {
  forceRunning = false;
}

void Player::IGameOver() {
  Kill();
}

// ---- camera framing --------------------------------------------------------------------------

sd::Rect Player::FollowBounds() const {
  // The rectangle starts at the box's lower left corner. Without a box, a rectangle of zero size
  // at the character's position is returned.
  if (controller && controller->boxcollider) return controller->boxcollider->bounds();
  const sd::Vec3 p = transform().position();
  return {p.x, p.y, 0, 0};
}

float Player::ControllerInputX() const {
  return controller ? controller->playerInput.x : 0;
}

bool Player::LevelPlaying() const {
  return Game() && Game()->State == GameState::Playing;
}

void Player::PlaceAt(sd::Vec3 position) {
  transform().SetPosition(position);
}

sd::Vec3 Player::Position() const {
  return transform().position();
}

// ---- update step -----------------------------------------------------------------------------

void Player::Update() {
  if (isFrozen) return;
  // Keys move the character only while the level is played (not in a conversation, say).
  if (LevelPlaying()) HandleKeyboard();
  // Runs before this frame's speed is worked out, so the animator sees the velocity left by the
  // last LateUpdate plus any jump just ordered.
  SetAnimatorParameters();
  // A runner level ignores the held direction and always aims right; mulSpeedc is 1 unless a speed
  // boost is running.
  const float targetX = (forceRunning ? 1.0f : input.x) * moveSpeed * mulSpeedc;
  const float dt = sd::Time::deltaTime();
  // The speed eases toward the target instead of jumping to it, with separate times for ground and
  // air. velocityXSmoothing carries the easing from frame to frame.
  velocity.x =
      sd::mathf::SmoothDamp(velocity.x, targetX, velocityXSmoothing,
                            isGrounded() ? accelerationTimeGrounded : accelerationTimeAirborne, dt);
  // Added on the ground as well, which keeps the character pressed down; AfterMove clears it again
  // on contact.
  velocity.y += gravity * dt;
  LandingEffects();
  UpdateLayer();
  AutoFire();
  if (controller && controller->collisions.above) HeadBump();
}

void Player::HandleKeyboard() {
  const bool left = KeyHeld(&KeyboardKeys::keyMoveLeft, "left");
  const bool right = KeyHeld(&KeyboardKeys::keyMoveRight, "right");
  // Left wins when both keys are held. Input is cleared only in the frame a key goes up; clearing
  // it whenever no key is held would wipe a direction set by the on-screen controls.
  if (left)
    MoveLeft();
  else if (right)
    MoveRight();
  else if (KeyUp(&KeyboardKeys::keyMoveLeft, "left") || KeyUp(&KeyboardKeys::keyMoveRight, "right"))
    input = {0, 0};
  if (KeyDown(&KeyboardKeys::keyMoveDown, "down")) input = {0, -1};
  if (KeyUp(&KeyboardKeys::keyMoveDown, "down")) input = {0, 0};
  if (KeyDown(&KeyboardKeys::keyJump, "up")) {
    // Goes through the on-screen controller when there is one, so keys and touch buttons share one
    // path.
    if (ControllerInput::Instance)
      ControllerInput::Instance->Jump();
    else
      Jump();
  }
  if (KeyUp(&KeyboardKeys::keyJump, "up")) {
    if (ControllerInput::Instance)
      ControllerInput::Instance->JumpOff();
    else
      JumpOff();
  }
  if (KeyDown(&KeyboardKeys::keyNormalBullet, nullptr)) {
    // The flag outlives this frame: AutoFire goes on shooting while it is set, if the bullet type
    // allows holding.
    isHoldNormalBullet = true;
    RangeAttack(false);
  }
  if (KeyUp(&KeyboardKeys::keyNormalBullet, nullptr)) isHoldNormalBullet = false;
  if (KeyDown(&KeyboardKeys::keyPowerBullet, nullptr)) RangeAttack(true);
  if (KeyDown(&KeyboardKeys::keyMelee, nullptr)) MeleeAttack();
}

void Player::SetAnimatorParameters() {
  if (!animator_) return;
  animator_->SetFloat("speed", std::fabs(velocity.x));
  animator_->SetFloat("height_speed", velocity.y);
  animator_->SetBool("isGrounded", isGrounded());
  animator_->SetBool("isWall", wallSliding);
  // The dodge that deals damage has its own animation flag, so only one of the two is driven.
  animator_->SetBool(doggeCanMakeDamage ? "isDoggingSkill" : "isDogging", isDogging);
}

void Player::LandingEffects() {
  // Being in the air re-arms the effects, so they play once per landing and not in each grounded
  // frame.
  if (!isGrounded()) {
    isPlayedLandSound = false;
    return;
  }
  if (isPlayedLandSound) return;
  isPlayedLandSound = true;
  SoundManager::PlaySfx(landSound, landSoundVolume);
  Spawn(landingFX);
}

void Player::UpdateLayer() {
  // While hurt, in god mode or out of play, the layer is left as it stands.
  if (GodMode || isBlinking || !isPlaying) return;
  if (isDogging) {
    // A dodge of this type changes the layer so that the character passes over objects; the first
    // normal frame afterwards sets it back to "Player".
    if (doggeType == DoggeType::OverObject)
      gameObject().layer = sd::Layers::NameToLayer("IgnoreAll");
    return;
  }
  gameObject().layer = sd::Layers::NameToLayer("Player");
}

void Player::HeadBump() {
  const sd::Rect box = FollowBounds();
  const float top = box.y + box.height;
  const sd::LayerMask platform = sd::LayerMask::Of(sd::Layers::NameToLayer("Platform"));
  // Three rays go up from the middle and both corners of the head, so a block met by only one
  // corner answers as well.
  for (float x : {box.x + box.width / 2, box.x, box.x + box.width}) {
    const sd::RaycastHit hit = sd::Physics::Raycast({x, top}, {0, 1}, kHeadBumpProbe, platform);
    // Blocks and treasure blocks answer the message "BoxHit".
    if (hit && &hit.collider->gameObject() != &gameObject())
      hit.collider->gameObject().SendMessage("BoxHit");
  }
}

void Player::Spawn(const sd::Ref<sd::SceneObject>& effect) const {
  if (!effect) return;
  // Effects come from the object pool and are placed at the character's origin.
  sd::SceneObject& fx = sd::ObjectPool::GetNextObject(*effect);
  fx.transform().SetPosition(transform().position());
}

// ---- late step -------------------------------------------------------------------------------

void Player::LateUpdate() {
  if (isFrozen || !controller) return;
  // True means that the dodge ended in this frame, and the rest of the step, including the move,
  // is left out.
  if (DodgeStep()) return;
  if (!isDead) WallCheck();
  // Drops the sideways speed that Update has just eased in, so the character holds to the wall.
  if (wallSliding && !isDogging) velocity.x = 0;
  ApplyCameraLimits();
  const float dt = sd::Time::deltaTime();
  // Velocity is per second, so it is scaled by the frame time here. During a dodge, the dodge
  // direction stands in for the input.
  controller->Move({velocity.x * dt, velocity.y * dt}, isDogging ? doggeDirection : input, false);
  // The camera does not follow a dead character, so the body can drop out of view.
  if (!isDead)
    if (auto* follow = presentation::CameraFollow::Instance) follow->DoFollowPlayer();
  AfterMove();
  DodgeDamage();
  // Stored last, because DodgeDamage needs the previous position to know the stretch covered in
  // this step.
  lastPosX = transform().position().x;
}

bool Player::DodgeStep() {
  if (!isDogging) return false;
  if (doggePowerBar <= 0) {
    EndDodge();
    return true;
  }
  // These contacts come from the previous move, since this step has not moved yet.
  const CollisionInfo& c = controller->collisions;
  if ((c.right && doggeDirection.x == 1) || (c.left && doggeDirection.x == -1)) {
    const sd::Vec2 origin = transform().position().xy() + sd::Vec2{0, 0.2f};
    const sd::LayerMask ground = Game() ? Game()->groundLayer : controller->collisionMask;
    const sd::RaycastHit hit =
        sd::Physics::Raycast(origin, doggeDirection, kDodgeWallProbe, ground);
    if (hit) {
      const sd::Rect box = FollowBounds();
      const float edge = doggeDirection.x == 1 ? box.x + box.width : box.x;
      sd::Vec3 p = transform().position();
      // Shifts the body so that its leading edge meets the wall: with the edge at 4.9 and the wall
      // at 5.0 it moves by 0.1.
      p.x += hit.point.x - edge;
      transform().SetPosition(p);
    }
    EndDodge();
    velocity.x = 0;
    return true;
  }
  // Overwrites the gravity Update added, so a dodge runs level at constant speed.
  velocity = {speedDogge * doggeDirection.x, 0, 0};
  // The cost is per second: at 20 per second, a dodge of 0.25 s uses 5 units.
  if (!unlimitedDogge) doggePowerBar -= doggeConsume * sd::Time::deltaTime();
  return false;
}

void Player::ApplyCameraLimits() {
  auto* follow = presentation::CameraFollow::Instance;
  if (follow) {
    // The corners are brought up to date first, because the character may have been moved since
    // they were last worked out.
    controller->UpdateRaycastOrigins();
    const auto& o = controller->raycastOrigins;
    // The side limits act like walls, but only against movement outward, so a character beyond a
    // limit can still walk back in.
    if ((o.bottomLeft.x < follow->_min.x && velocity.x < 0) ||
        (o.bottomRight.x > follow->_max.x && velocity.x > 0))
      velocity.x = 0;
  }
  if (forceStannding) velocity.x = 0;
  // The lower limit does not hold the character up; falling past it ends the game.
  if (follow && controller->raycastOrigins.bottomLeft.y < follow->_min.y && Game())
    Game()->GameOver(false);
}

void Player::AfterMove() {
  const CollisionInfo& c = controller->collisions;
  // Without this, gravity would pile up while standing, and a bumped head would hang at the
  // ceiling until the upward speed ran out.
  if (c.above || c.below) velocity.y = 0;
  if (c.below) {
    timeToWallUnstick = 0;
    // Zero on the ground is right because Jump refills the count when it leaves from there.
    numberOfJumpLeft = 0;
    allowGrapNextWall = false;
    allowCheckWall = firstContactWall = true;
    StandOn();
    // Tested before the timer is cleared. With falling turned off the timer stays at 0, so
    // fd_TimeToActive has to be above 0 to keep ordinary landings light.
    if (fd_timeCounter >= fd_TimeToActive) HeavyLanding();
    fd_timeCounter = 0;
    return;
  }
  if (!fb_useFallingDown) return;
  // Only an uninterrupted fall counts; rising, sliding on a wall or dodging starts the timer over.
  if (velocity.y < 0 && !wallSliding && !isDogging)
    fd_timeCounter += sd::Time::deltaTime();
  else
    fd_timeCounter = 0;
}

void Player::StandOn() {
  const sd::Collider* ground = controller->collisions.ClosestHit.collider;
  // Runs after each move that ends on the ground, not just at the landing, so receivers are told
  // repeatedly while the character stands on them.
  if (!ground) return;
  std::vector<IStandOnEvent*> receivers;
  ground->gameObject().GetComponents<IStandOnEvent>(receivers);
  for (IStandOnEvent* receiver : receivers) receiver->StandOnEvent(&gameObject());
}

void Player::HeavyLanding() {
  if (animator_) animator_->SetTrigger("sitDown");
  SoundManager::PlaySfx(fb_sound);
  sd::EarthquakeShake::Play(_eqTime, _eqSpeed, _eqSize);
  ForceStanding(fd_timeIdle);
}

void Player::DodgeDamage() {
  if (!isDogging || !doggeCanMakeDamage || !centerPoint) return;
  const float x = transform().position().x;
  const float covered = x - lastPosX;
  // The box spans the stretch covered in this step, so a fast dodge does not skip a target between
  // frames. Going from x 2 to 2.6 gives a box 0.6 wide whose centre lies 0.3 behind centerPoint
  // when the character is not rotated.
  const sd::Vec2 centre = centerPoint->position().xy() - transform().right() * (covered * 0.5f);
  for (sd::Collider* hit : sd::Physics::OverlapBoxAll(
           centre, {std::fabs(covered), checkDoggeTargetHeight}, 0, doggeTargetLayer)) {
    std::vector<ICanTakeDamage*> targets;
    hit->gameObject().GetComponents<ICanTakeDamage>(targets);
    for (ICanTakeDamage* target : targets) {
      target->TakeDamage(doggeDamage, {0, 0}, &gameObject(), hit->transform().position());
      if (playEarthQuakeOnHitDogge) sd::EarthquakeShake::Play(_eqTime, _eqSpeed, _eqSize);
    }
  }
}

// ---- walls -----------------------------------------------------------------------------------

void Player::WallCheck() {
  // Sliding is decided anew in each step; WallSlide has to confirm it, or it is over.
  wallSliding = false;
  if (isDogging) return;
  const CollisionInfo& c = controller->collisions;
  if (!allowCheckWall) return;
  wallDirX = c.left ? -1 : (c.right ? 1 : 0);
  if (wallDirX != 0) WallSlide();
  if (!wallSliding) SetWallSlideLoop(false);
  const bool touchingFaceSide = c.faceDir == 1 ? c.right : c.left;
  // Once the wall on the facing side is lost, the next touch counts as a first contact again.
  if (!touchingFaceSide) {
    wallSliding = false;
    allowCheckWall = firstContactWall = true;
  }
}

void Player::WallSlide() {
  const float wallX = static_cast<float>(wallDirX);
  const bool facingWall = isFacingRight == (wallDirX == 1);
  // Starting a slide needs a fall, a wall ahead and either a push toward it or the grab allowance
  // from a leap or dodge. firstContactWall permits one start per contact.
  const bool mayStart = allowSlideWall && facingWall && (input.x == wallX || allowGrapNextWall) &&
                        !isGrounded() && velocity.y < 0 && firstContactWall;
  // A positive timer means that a slide is already under way, which may go on without meeting the
  // starting conditions again.
  if (timeToWallUnstick <= 0 && !mayStart) return;
  const sd::Vec2 direction{wallX, 0};
  // Both probes have to find the wall, so the character does not cling when only its head or only
  // its feet are beside one.
  const bool up = checkWallUp && sd::Physics::Raycast(checkWallUp->position().xy(), direction,
                                                      kWallProbe, wallLayer);
  const bool down =
      up && checkWallDown &&
      sd::Physics::Raycast(checkWallDown->position().xy(), direction, kWallProbe, wallLayer);
  if (!down) {
    allowCheckWall = firstContactWall = true;
    timeToWallUnstick = 0;
    return;
  }
  wallSliding = true;
  firstContactWall = false;
  SetWallSlideLoop(true);
  // The first step of a slide only starts the timer; the speed limits apply from the next one.
  if (timeToWallUnstick <= 0) {
    timeToWallUnstick = wallStickTime;
    return;
  }
  // Clears the easing so that no old sideways speed carries over when the slide ends.
  velocityXSmoothing = 0;
  float fallLimit = wallSlideSpeedNoHold;
  if (input.x == wallX) {
    timeToWallUnstick = wallStickTime;
    fallLimit = wallSlideSpeedHold;
  } else if (input.x == -wallX) {
    timeToWallUnstick = wallStickTime;
    fallLimit = wallSlideSpeedLookOtherSide;
  } else {
    // With no direction held, the grip runs out: a stick time of 0.3 s is used up after about six
    // frames of 0.05 s. Pressing either way refills it.
    timeToWallUnstick -= sd::Time::deltaTime();
    if (timeToWallUnstick <= 0) {
      // Cleared before Flip, which refuses to turn a sliding character.
      wallSliding = false;
      Flip();
      CallLater("AllowCheckWall", 0.2f);
    }
  }
  // Limits only the downward speed: with a limit of 3, -9 becomes -3, while -1 stays.
  velocity.y = std::max(velocity.y, -fallLimit);
}

void Player::SetWallSlideLoop(bool on) {
  if (!wallSlideAudio_ || !wallSlideAudio_->clip) return;
  // WallSlide asks for the loop in each step, so it is started only when silent; otherwise it
  // would restart all the time.
  if (on && !wallSlideAudio_->isPlaying()) wallSlideAudio_->Play();
  if (!on && wallSlideAudio_->isPlaying()) wallSlideAudio_->Stop();
}

// ---- trigger contacts ------------------------------------------------------------------------

void Player::OnTriggerEnter(sd::Collider& other) {
  if (!isPlaying) return;
  sd::SceneObject& object = other.gameObject();
  std::vector<TriggerEvent*> events;
  object.GetComponents<TriggerEvent>(events);
  // One object may carry several receivers, and each of them is told of the contact.
  for (TriggerEvent* event : events) event->OnContactPlayer();
  if (auto* scroll = object.GetComponent<ScrollItem>()) scroll->Collect();
  if (object.CompareTag("Checkpoint")) ReachCheckpoint(object);
  if (object.CompareTag("DeadZone") && Game()) Game()->GameOver(false);
  if (object.CompareTag("Coin")) RefreshCoinText();
}

void Player::OnTriggerStay(sd::Collider& other) {
  if (!isPlaying) return;
  auto* item = other.gameObject().GetComponent<ItemType>();
  // Collecting on stay means that an item first touched while play was off is still taken once
  // play is on. The flag keeps it from being taken twice.
  if (!item || item->isCollected) return;
  item->Collect();
  // The coin is counted now, a step after the contact began: the text follows at once.
  if (item->isCollected && other.gameObject().CompareTag("Coin")) RefreshCoinText();
}

void Player::ReachCheckpoint(const sd::SceneObject& checkpoint) const {
  if (!Game()) return;
  const sd::Vec2 from = checkpoint.transform().position().xy();
  const sd::RaycastHit hit =
      sd::Physics::Raycast(from, {0, -1}, kCheckpointProbe, Game()->groundLayer);
  // Stores the ground below the checkpoint, found within 100 units, or the checkpoint's own
  // position when there is none. Respawn works from such a ground point and adds the body's height
  // itself.
  Game()->SaveCheckPoint(hit ? hit.point : from);
}

}  // namespace platformer

namespace platformer {

// ---- health and damage -----------------------------------------------------------------------

void Player::TakeDamage(int damage, sd::Vec2 /*force*/, sd::SceneObject* instigator,
                        sd::Vec3 hitPoint) {
  if (!isPlaying || (isDogging && doggeType == DoggeType::OverObject) || isBlinking) return;
  // In god mode the hit is turned around: the character loses nothing and an enemy that touches it
  // may be hurt.
  if (GodMode) {
    GodContactDamage(instigator);
    return;
  }
  SoundManager::PlaySfx(hurtSound, hurtSoundVolume);
  if (HurtEffect) {
    // A hit point of all zeros counts as not given, and the effect then appears at the instigator.
    const bool noPoint = hitPoint.x == 0 && hitPoint.y == 0 && hitPoint.z == 0;
    const sd::Vec3 at = noPoint && instigator ? instigator->transform().position() : hitPoint;
    sd::ObjectPool::GetNextObject(*HurtEffect).transform().SetPosition(at);
  }
  Health -= ShieldedDamage(damage);
  if (Health > 0) {
    if (animator_) animator_->SetTrigger("hurt");
    StartRoutine(Blink(rateGetDmg, godBlinkColor));
  } else if (Game()) {
    Game()->GameOver(false);
  }
  if (instigator && !isBlinking && !GodMode) {
    const bool fromRight = instigator->transform().position().x > transform().position().x;
    velocity = {knockbackForce * (fromRight ? -1.0f : 1.0f), 0, 0};
  }
}

int Player::ShieldedDamage(int damage) const {
  // The shield takes its power off but leaves at least 1: damage 5 with shield 2 gives 3, and
  // damage 2 with shield 4 gives 1. Damage of 1 or less passes unchanged.
  return damage > 1 ? std::max(damage - shieldPower, 1) : damage;
}

void Player::GodContactDamage(sd::SceneObject* instigator) {
  if (!instigator || instigator->layer != sd::Layers::NameToLayer("Enemies")) return;
  const float now = sd::Time::time();
  // One timer serves all enemies, so touching two at once does not double the rate.
  if (now - lastGodDamage <= godDamageRate) return;
  lastGodDamage = now;
  if (auto* target = instigator->GetComponent<ICanTakeDamage>())
    target->TakeDamage(godmodeDamage, {0, 0}, &gameObject(), {0, 0, 0});
}

void Player::GiveHealth(int hearthToGive, sd::SceneObject* /*instigator*/) {
  Health = std::min(Health + hearthToGive, maxHealth);
}

// Hurt and god-mode blinking: count cycles of 0.1 s tinted, 0.1 s white.
sd::Routine Player::Blink(float time, sd::Color tint) {
  isBlinking = true;
  // A cycle lasts 0.2 s, so 1 s gives five cycles. A time below 0.2 s gives none, and the
  // protection then ends at once.
  const int count = static_cast<int>(time * 0.5f / 0.1f);
  for (int i = 0; i < count; ++i) {
    Tint(tint);
    co_await sd::Seconds{0.1f};
    Tint(sd::Color::White());
    co_await sd::Seconds{0.1f};
  }
  Tint(sd::Color::White());
  isBlinking = false;
}

void Player::Tint(sd::Color color) {
  if (imageCharacterSprite) imageCharacterSprite->color = color;
}

// ---- power states ----------------------------------------------------------------------------

void Player::InitGodmode() {
  // A second start during god mode is ignored and does not lengthen it.
  if (GodMode) return;
  StartRoutine(GodModeRun());
}

sd::Routine Player::GodModeRun() {
  GodMode = true;
  SetGodLoop(true);
  // The FX type waits out the time without touching the tint; the other type flashes the sprite in
  // the same 0.2 s cycles as Blink.
  if (godEffectType == GodType::FX) {
    co_await sd::Seconds{godTimer};
  } else {
    const int count = static_cast<int>(godTimer * 0.5f / 0.1f);
    for (int i = 0; i < count; ++i) {
      Tint(godBlinkColor);
      co_await sd::Seconds{0.1f};
      Tint(sd::Color::White());
      co_await sd::Seconds{0.1f};
    }
    Tint(sd::Color::White());
  }
  SetGodLoop(false);
  GodMode = false;
}

void Player::SetGodLoop(bool audible) {
  if (!godAudio_ || !godAudio_->clip) return;
  godAudio_->volume = audible ? 1.0f : 0.0f;
  if (audible && !godAudio_->isPlaying()) godAudio_->Play();
}

void Player::SpeedBoost(float Xspeed, float time, bool allowEffect) {
  // The routine takes speed and time from these fields, so they are set before it starts.
  XXspeed = Xspeed;
  XXtime = time;
  StartRoutine(SpeedBoostRun(allowEffect));
}

sd::Routine Player::SpeedBoostRun(bool allowEffect) {
  mulSpeedc = XXspeed;
  sd::GhostTrail* ghost = GhostTrailOf(gameObject());
  if (ghost && allowEffect) ghost->SetEnabled(true);
  co_await sd::Seconds{XXtime};
  mulSpeedc = 1;
  if (ghost) ghost->SetEnabled(false);
}

void Player::SetTripleDarts() {
  if (rangeAttack) rangeAttack->normalSpeadBullet = 3;
}

void Player::Teleport(sd::Vec3 newPos, float timer) {
  StartRoutine(TeleportRun(newPos, timer));
}

sd::Routine Player::TeleportRun(sd::Vec3 newPos, float timer) {
  constexpr float kFadePerSecond = 3;
  StopMove();
  velocity = {0, 0, 0};
  // With play off, movement orders, attacks, damage and trigger contacts are ignored until the
  // character has faded in again.
  isPlaying = false;
  for (float alpha = 1; alpha > 0;) {
    // At 3 per second the fade takes about a third of a second. The clamp makes it end at exactly
    // 0, so no negative alpha is shown.
    alpha = std::max(0.0f, alpha - kFadePerSecond * sd::Time::deltaTime());
    Tint({1, 1, 1, alpha});
    co_await sd::NextFrame{};
  }
  transform().SetPosition(newPos);
  co_await sd::Seconds{timer};
  for (float alpha = 0; alpha < 1;) {
    alpha = std::min(1.0f, alpha + kFadePerSecond * sd::Time::deltaTime());
    Tint({1, 1, 1, alpha});
    co_await sd::NextFrame{};
  }
  Tint(sd::Color::White());
  isPlaying = true;
}

// ---- attacks ---------------------------------------------------------------------------------

void Player::MeleeAttack() {
  if (!isPlaying || wallSliding || !allowMeleeAttack || !meleeAttack) return;
  // Remembered because Attack may or may not advance the combo, and the swing sound belongs to a
  // new step only.
  const int stepBefore = meleeAttack->currentCombo;
  meleeAttack->Attack();
  if (animator_) animator_->SetInteger("combo_", meleeAttack->currentCombo);
  // The swing sound of a new step (animation events carry no argument to pass the step with).
  if (meleeAttack->currentCombo != stepBefore)
    meleeAttack->PlaySoundAttack(meleeAttack->currentCombo);
  SoundManager::PlaySfx(meleeVocalSound, meleeVocalSoundVolume);
  // On the ground the swing holds the character still for 0.2 s; in the air it keeps its motion.
  if (isGrounded()) ForceStanding(0.2f);
}

void Player::RangeAttack(bool power) {
  if (!isPlaying || !allowRangeAttack || !rangeAttack) return;
  // A refused shot leaves no trace: no animation, no voice and no standing still.
  if (!rangeAttack->Fire(power)) return;
  if (animator_) animator_->SetTrigger("range_attack");
  SoundManager::PlaySfx(rangeVocalSound, rangeVocalSoundVolume);
  if (rangeAttack->standToFire && isGrounded()) ForceStanding(rangeAttack->standTime);
}

void Player::HoldingNormalBullet(bool holdNormal) {
  isHoldNormalBullet = holdNormal;
}

void Player::AutoFire() {
  // Tried in each Update while the button is held, so the pace of the shots rests on when Fire
  // accepts one.
  if (isHoldNormalBullet && DefaultValue::Instance &&
      DefaultValue::Instance->normalBulletType == NormalBulletType::HoldShooting)
    RangeAttack(false);
}

}  // namespace platformer
