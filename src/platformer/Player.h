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
#include "platformer/Controller2D.h"
#include "platformer/IListener.h"
#include "presentation/CameraFollowTarget.h"

namespace platformer {

enum class DoggeType { OverObject = 0, HitObject = 1 };

class Player : public sd::Behaviour, public IListener, public presentation::CameraFollowTarget {
 public:
  using Clip = std::shared_ptr<sd::AudioClip>;

  int ID = 1;
  sd::Ref<sd::Transform> centerPoint;
  float moveSpeed = 3;
  float accelerationTimeAirborne = 0.2f;
  float accelerationTimeGrounded = 0.1f;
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
  float speedDogge = 20;
  float timeDogge = 0.25f;
  float doggeConsume = 10;
  Clip soundDogge;
  bool playEarthQuakeOnHitDogge = true;
  float _eqTime = 0.1f, _eqSpeed = 60, _eqSize = 1;
  float doggePowerBar = 100;
  DoggeType doggeType = DoggeType::OverObject;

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
  int numberOfJumpLeft = 0;
  bool isPlayedLandSound = false;
  float fd_timeCounter = 0;
  float mulSpeedc = 1;
  bool isHoldNormalBullet = false;
  bool isBlinking = false, GodMode = false;  // hurt blinking and god mode

  sd::Ref<Controller2D> controller;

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
  void AddForce(float force);
  void Kill();
  void GameFinish();
  void Frozen(bool is_enable);
  void PausePlayer(bool pause);

  // Game events.
  void IPlay() override;
  void ISuccess() override;
  void IGameOver() override;

  // Camera framing.
  sd::Rect FollowBounds() const override;
  float ControllerInputX() const override;
  bool FacingRight() const override { return isFacingRight; }
  bool HasInput() const override { return input.x != 0 || input.y != 0; }
  bool LevelPlaying() const override;
  void Freeze(bool frozen) override { Frozen(frozen); }
  void PlaceAt(sd::Vec3 position) override;
  sd::Vec3 Position() const override;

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

  sd::Ref<sd::Animator> animator_;
  sd::Ref<sd::AudioSource> wallSlideAudio_;
  sd::RoutineId pin_ = 0;
};

}  // namespace platformer

template <>
struct sd::EnumMembers<platformer::DoggeType> {
  static constexpr std::pair<const char*, platformer::DoggeType> list[] = {
      {"OverObject", platformer::DoggeType::OverObject},
      {"HitObject", platformer::DoggeType::HitObject}};
};
