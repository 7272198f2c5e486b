// The platformer character's movement: run, variable-height jump, double jump, wall slide and wall
// jump, dodge, dropping through one-way platforms, head bumps, heavy landings, the camera limits
// and the keyboard, moved by the ray-cast solver rather than by a physics body. Also the
// character's game-event reactions, death, level end, freezing and its trigger contacts
// (checkpoints, fall zones, level objects).
// Depends on: platform core/render/audio/fx/physics, platformer Controller2D, GameManager,
// KeyboardKeys, IListener, presentation/CameraFollow.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Layers.h"
#include "platform/core/Reflection.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platformer/Controller2D.h"
#include "platformer/ICanTakeDamage.h"
#include "platformer/IListener.h"
#include "presentation/CameraFollowTarget.h"

namespace platformer {

// Holds the state of one character and declares the commands, frame callbacks and timed effects
// that act on it. Public commands such as Jump, Dogge and TakeDamage can be called from outside,
// while the engine drives the object through Awake, Start, Update, LateUpdate and the trigger
// callbacks. These paths share one set of fields, such as velocity, input and the state flags, so
// a change to one field can affect several of them. Effects that last over time are declared as
// routines, and the tables at the end pair enum values with their text names.
enum class DoggeType { OverObject = 0, HitObject = 1 };
// With Through, kill-on-touch hazards spare a character in god mode.
enum class GodObstacles { Through = 0, GetKill = 1 };
// Blinking: the character blinks through its god mode; FX: it does not.
enum class GodType { Blinking = 0, FX = 1 };

// A forward declaration is enough because this header uses both classes just as type arguments of
// sd::Ref. Code that reaches into either object must include its full definition.
class MeleeAttack;
class RangeAttack;

class Player : public sd::Behaviour,
               public IListener,
               public ICanTakeDamage,
               public presentation::CameraFollowTarget {
 public:
  using Clip = std::shared_ptr<sd::AudioClip>;

  int ID = 1;
  sd::Ref<sd::Transform> centerPoint;
  float moveSpeed = 3;
  float accelerationTimeAirborne = 0.2f;
  float accelerationTimeGrounded = 0.1f;
  // With constant gravity, the default rise of 3 in a time of 0.4 needs a gravity of 2 * 3 / 0.4²
  // = 37.5 and a launch speed of 37.5 * 0.4 = 15. Changing the height or the apex time alone
  // therefore changes the whole feel of the jump.
  float maxJumpHeight = 3;
  float minJumpHeight = 1;
  float timeToJumpApex = 0.4f;
  int numberOfJumpMax = 1;
  sd::Ref<sd::SceneObject> JumpEffect, landingFX;
  bool wallSlideJumpUp = false;
  sd::Vec2 wallJumpClimb, wallLeap;
  sd::LayerMask wallLayer;
  float wallSlideSpeedHold = 0.15f;
  float wallSlideSpeedNoHold = 0.5f;
  float wallSlideSpeedLookOtherSide = 0.3f;
  float wallStickTime = 0.25f;
  sd::Ref<sd::Transform> checkWallUp, checkWallDown;
  bool allowSlideWall = false, allowMeleeAttack = false, allowRangeAttack = false;
  bool fb_useFallingDown = true;
  float fd_TimeToActive = 1;
  float fd_timeIdle = 1;
  Clip fb_sound;
  std::vector<Clip> jumpSound;
  Clip landSound, wallSlideSound;
  float jumpSoundVolume = 0.5f, landSoundVolume = 0.5f, wallSlideSoundVolume = 0.5f;
  bool useDoggeGhostFX = true;
  bool unlimitedDogge = true;
  bool doggeCanMakeDamage = true;
  int doggeDamage = 100;
  float checkDoggeTargetHeight = 1;
  sd::LayerMask doggeTargetLayer;
  // At the defaults, a dodge that keeps full speed for its full time covers 20 * 0.25 = 5 units,
  // so speed and time have to be tuned together.
  float speedDogge = 20;
  float timeDogge = 0.25f;
  float doggeConsume = 10;
  Clip soundDogge;
  bool playEarthQuakeOnHitDogge = true;
  float _eqTime = 0.1f, _eqSpeed = 60, _eqSize = 1;
  float doggePowerBar = 100;
  DoggeType doggeType = DoggeType::OverObject;

  // ---- health, attacks and power states ----
  int maxHealth = 3;
  int Health = 0;  // maxHealth at start
  sd::Ref<sd::SceneObject> HurtEffect, respawnFX;
  float rateGetDmg = 0.5f;
  sd::Color blinkingColor{0, 1, 0, 1};
  float knockbackForce = 10;
  std::vector<Clip> hurtSound, deadSound;
  float hurtSoundVolume = 0.5f, deadSoundVolume = 0.5f;
  std::vector<Clip> meleeVocalSound, rangeVocalSound;
  float meleeVocalSoundVolume = 0.8f, rangeVocalSoundVolume = 0.8f;
  sd::Ref<platformer::RangeAttack> rangeAttack;      // own component when unset
  sd::Ref<platformer::MeleeAttack> meleeAttack;      // own component when unset
  sd::Ref<sd::SpriteRenderer> imageCharacterSprite;  // own renderer when unset
  sd::Color godBlinkColor{0.2f, 0.2f, 0.2f, 1};
  GodObstacles godObstacles = GodObstacles::Through;
  float godDamageRate = 0.5f;
  float lastGodDamage = 0;
  Clip godSoundKeep;
  GodType godEffectType = GodType::Blinking;
  float godTimer = 7;
  int godmodeDamage = 50;
  float XXspeed = 1, XXtime = 0;
  Clip respawnSound;
  // Runtime, read at start: the "shield" upgrade's power in whole points. Every hit costs that
  // much less health, but at least 1 (god mode is what makes the character untouchable).
  int shieldPower = 0;

  // ---- runtime state ----
  float gravity = 0, maxJumpVelocity = 0, minJumpVelocity = 0;
  sd::Vec3 velocity;
  float velocityXSmoothing = 0;
  bool isFacingRight = true;
  sd::Vec2 input;
  bool forceRunning = false, isDead = false, isPlaying = false, isFinish = false;
  bool forceStannding = false;
  bool wallSliding = false;
  int wallDirX = 0;
  float timeToWallUnstick = 0;
  bool allowCheckWall = true, firstContactWall = true, allowGrapNextWall = false;
  bool isFrozen = false, isDogging = false;
  sd::Vec2 doggeDirection;
  float lastPosX = 0;
  // Kept apart from numberOfJumpMax so that jumping can use up this count without losing the
  // configured limit.
  int numberOfJumpLeft = 0;
  bool isPlayedLandSound = false;
  float fd_timeCounter = 0;
  float mulSpeedc = 1;
  bool isHoldNormalBullet = false;
  bool isBlinking = false, GodMode = false;  // hurt blinking and god mode

  sd::Ref<Controller2D> controller;

  // Reports the contact stored by the controller's collision data and casts nothing itself, so the
  // answer is as old as that data. Without a controller it returns false.
  bool isGrounded() const { return controller && controller->collisions.below; }

  void MoveLeft();
  void MoveRight();
  void StopMove();
  void FallDown();
  void Jump();
  void JumpOff();
  void Dogge(bool isDoublePress);
  void StopDogge();
  void Flip();
  void AllowCheckWall();
  void ForceStanding(float delay);
  void SetForce(float force, bool springPush);
  // The same with an upward part too (springs, stomps, pushes back from a hazard).
  void SetForce(sd::Vec2 force, bool springPush);
  void AddForce(float force);
  void Kill();
  // Back to life standing on `ground` (a checkpoint's ground point): full health, a short
  // invulnerable blink, the respawn effect and sound.
  void Respawn(sd::Vec2 ground);
  void GameFinish();
  void Frozen(bool is_enable);
  void PausePlayer(bool pause);

  void TakeDamage(int damage, sd::Vec2 force, sd::SceneObject* instigator,
                  sd::Vec3 hitPoint) override;
  void GiveHealth(int hearthToGive, sd::SceneObject* instigator);
  void MeleeAttack();
  void RangeAttack(bool power);
  void HoldingNormalBullet(bool holdNormal);
  void InitGodmode();
  void SpeedBoost(float Xspeed, float time, bool allowEffect);
  void SetTripleDarts();
  void Teleport(sd::Vec3 newPos, float timer);

  // Game events.
  void IPlay() override;
  void ISuccess() override;
  void IGameOver() override;

  // Camera framing.
  sd::Rect FollowBounds() const override;
  float ControllerInputX() const override;
  bool FacingRight() const override { return isFacingRight; }
  // Compares with exactly zero, with no dead zone: an input of (0.01, 0) counts, and so does a
  // purely vertical one.
  bool HasInput() const override { return input.x != 0 || input.y != 0; }
  bool LevelPlaying() const override;
  // Forwards to Frozen, so a freeze asked for by the camera and one asked for by game code take
  // the same path.
  void Freeze(bool frozen) override { Frozen(frozen); }
  void PlaceAt(sd::Vec3 position) override;
  sd::Vec3 Position() const override;

  // Static because it describes the type, not one character, and so needs no instance.
  static void Describe(sd::TypeInfo<Player>& t);

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnTriggerEnter(sd::Collider& other) override;
  void OnTriggerStay(sd::Collider& other) override;

 private:
  void HandleKeyboard();
  void SetAnimatorParameters();
  void UpdateLayer();
  void LandingEffects();
  bool DodgeStep();
  void EndDodge();
  void WallCheck();
  void WallSlide();
  void ApplyCameraLimits();
  void AfterMove();
  void HeadBump();
  void StandOn();
  void HeavyLanding();
  void DodgeDamage();
  void WallJump();
  void Spawn(const sd::Ref<sd::SceneObject>& effect) const;
  void ReachCheckpoint(const sd::SceneObject& checkpoint) const;
  sd::Routine Pin(float delay);
  void SetWallSlideLoop(bool on);
  sd::Routine Blink(float time, sd::Color tint);
  sd::Routine GodModeRun();
  sd::Routine SpeedBoostRun(bool allowEffect);
  sd::Routine TeleportRun(sd::Vec3 newPos, float timer);
  void Tint(sd::Color color);
  void SetGodLoop(bool audible);
  void GodContactDamage(sd::SceneObject* instigator);
  int ShieldedDamage(int damage) const;
  void AutoFire();

  sd::Ref<sd::Animator> animator_;
  sd::Ref<sd::AudioSource> wallSlideAudio_;
  // The one routine id this class stores; the other routines have no such field to be stopped by.
  sd::RoutineId pin_ = 0;
  sd::Ref<sd::AudioSource> godAudio_;
};

}  // namespace platformer

// Stands outside namespace platformer because a specialization of an sd template cannot be
// declared inside an unrelated namespace. It must be visible before code uses the table for this
// enum.
template <>
struct sd::EnumMembers<platformer::DoggeType> {
  // A static constexpr member is implicitly inline, so several source files can include this
  // header without duplicate definitions. A new enumerator needs its own entry here, as nothing
  // adds it automatically.
  static constexpr std::pair<const char*, platformer::DoggeType> list[] = {
      {"OverObject", platformer::DoggeType::OverObject},
      {"HitObject", platformer::DoggeType::HitObject}};
};

template <>
struct sd::EnumMembers<platformer::GodObstacles> {
  // The text is independent of the enumerator's identifier: renaming one in code leaves the string
  // unchanged until it is edited here.
  static constexpr std::pair<const char*, platformer::GodObstacles> list[] = {
      {"Through", platformer::GodObstacles::Through},
      {"GetKill", platformer::GodObstacles::GetKill}};
};

template <>
struct sd::EnumMembers<platformer::GodType> {
  static constexpr std::pair<const char*, platformer::GodType> list[] = {
      {"Blinking", platformer::GodType::Blinking}, {"FX", platformer::GodType::FX}};
};
