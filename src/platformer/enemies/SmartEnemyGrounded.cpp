// Grounded enemy.
#include "platformer/enemies/SmartEnemyGrounded.h"

#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platformer/Controller2D.h"
#include "platformer/GameManager.h"
#include "platformer/Player.h"
#include "platformer/enemies/CheckTargetHelper.h"
#include "platformer/enemies/EnemyView.h"
#include "platformer/enemies/IEnemyAttack.h"
#include "presentation/CameraFollow.h"

namespace platformer {

namespace {
// Runs the enemy in two passes per frame. Update decides whether it rests, looks for the player
// and settles the facing; LateUpdate then turns that into a velocity, moves the controller once
// and checks attacks. The passes share resting_, isWaiting, _direction and velocity, and the
// contacts Update reads come from the last controller move. Hits start a stun routine that raises
// isSocking, which halts both passes until the routine lowers it. Die shuts down colliders,
// delayed calls and routines before removing the object.
constexpr float kDeathRemoveDelay = 2;
constexpr float kFalloutGravity = 35;
// Smoothing times for the walking speed: the smaller one on the ground makes it reach its target
// sooner than in the air.
constexpr float kSmoothGrounded = 0.1f, kSmoothAirborne = 0.2f;
constexpr float kChaseArrive = 0.3f;
constexpr float kMinionCallPause = 2;
// How far below the lowest view of the level a body counts as fallen out, and how far below
// its start when the level has no camera limits.
constexpr float kBelowView = 3, kBelowStart = 60;

}  // namespace

void SmartEnemyGrounded::Describe(sd::TypeInfo<SmartEnemyGrounded>& t) {
  t.Base<Enemy>()
      .Field("pushForce", &SmartEnemyGrounded::pushForce)
      .Field("allowCheckAttack", &SmartEnemyGrounded::allowCheckAttack)
      .Field("restDistance", &SmartEnemyGrounded::restDistance)
      .Field("restMargin", &SmartEnemyGrounded::restMargin)
      .Method("AnimMeleeAttackStart", &SmartEnemyGrounded::AnimMeleeAttackStart)
      .Method("AnimThrow", &SmartEnemyGrounded::AnimThrow)
      .Method("AnimShoot", &SmartEnemyGrounded::AnimShoot)
      .Method("AnimCallMinion", &SmartEnemyGrounded::AnimCallMinion)
      .Method("AllowCheckAttack", &SmartEnemyGrounded::AllowCheckAttack)
      .Method("Flip", &SmartEnemyGrounded::Flip);
}

void SmartEnemyGrounded::Start() {
  Enemy::Start();
  // A template placed turned round gets the mirrored look that goes with it.
  sd::Vec3 scale = transform().localScale();
  // Only a positive x is negated, so a template already mirrored in its scale is not turned back.
  if (!isFacingRight() && scale.x > 0) transform().SetLocalScale({-scale.x, scale.y, scale.z});
  _direction = {isFacingRight() ? 1.0f : -1.0f, 0};
  _startPosition = transform().position().xy();
  _startScale = transform().localScale().xy();
  isPlaying = true;
  isSocking = false;
  if (controller) controller->collisions.faceDir = 1;
  // Comes last, so the attacks are told of their owner once its direction, start position and
  // scale are set. Empty slots are skipped.
  for (IEnemyAttack* attack : {rangeAttack, meleeAttack, bomberAttack, throwAttack, callMinion})
    if (attack) attack->OnOwnerStart(*this);
}

// ---- frame step ----

void SmartEnemyGrounded::Update() {
  Enemy::Update();
  // Kept in a field because LateUpdate must act on the same answer. A resting enemy also leaves
  // its animator parameters as they were.
  resting_ = Rests();
  if (resting_) return;
  AnimSetFloat("speed", std::fabs(velocity.x));
  AnimSetBool("isRunning", std::fabs(velocity.x) > walkSpeed);
  AnimSetBool("parachute", isParachute);
  if (!isPlaying || isSocking || !PlayerPlaying() || enemyEffect == ENEMYEFFECT::SHOKING ||
      enemyEffect == ENEMYEFFECT::FREEZE) {
    // Only the sideways speed is cleared. LateUpdate still lets a frozen enemy through to
    // MoveStep, so gravity keeps acting on it.
    velocity.x = 0;
    return;
  }
  // Looking comes before turning, so a player noticed in this frame can already be faced in it.
  LookForPlayer();
  Turning();
}

// Requires ground contact, because a resting enemy is not moved and would otherwise hang in
// mid-air. A known camera view decides alone. Without one, either axis is enough: with
// restDistance 20 by 14, a player 21 across and level with it lets it rest, one 19 across and 13
// up does not.
bool SmartEnemyGrounded::Rests() const {
  if (isPlayerDetected || isDead || !controller || !controller->collisions.below) return false;
  const sd::Vec2 here = transform().position().xy();
  if (EnemyView::Known()) return EnemyView::FarOutside(here, restMargin);
  if (!GameManager::Instance || !GameManager::Instance->Player) return false;
  const sd::Vec2 apart = PlayerPosition() - here;
  return std::fabs(apart.x) > restDistance.x || std::fabs(apart.y) > restDistance.y;
}

void SmartEnemyGrounded::LookForPlayer() {
  const sd::Vec2 player = PlayerPosition();
  if (isPlayerDetected) {
    if (sd::Vec2::Distance(player, transform().position().xy()) > dismissPlayerDistance)
      DismissDetectPlayer();
    // Returning here also after a dismissal means the player is not detected again within the same
    // frame.
    return;
  }
  if (!checkTarget) return;
  // No casts for a player the detector cannot reach.
  const float reach = checkTarget->Reach() + 1;
  // Compares squares to avoid a root. With a reach of 5 the bound is 36, so a player 6.5 away
  // (42.25) is skipped without a cast.
  if ((player - checkTarget->Origin()).SqrLength() > reach * reach) return;
  if (checkTarget->CheckTarget(isFacingRight() ? 1 : -1)) DetectPlayer(delayAttackWhenDetectPlayer);
}

// Works in three modes: face the player, sit out a pause that ends in a flip, or walk on until
// something starts such a pause.
void SmartEnemyGrounded::Turning() {
  if ((isPlayerDetected && enemyState == ENEMYSTATE::WALK) || allowLookAtPlayer || isParachute) {
    TurnToPlayer();
    // Worked out anew each frame, without the timer, so a chasing enemy moves on as soon as the
    // way is free.
    isWaiting = BlockedAhead();
    return;
  }
  if (isWaiting) {
    waitingTime += sd::Time::deltaTime();
    // With waitingTurn 1 and frames of 0.25 s, a pause counted from zero ends in a flip on its
    // fourth waiting frame.
    if (waitingTime >= waitingTurn && !isPlayerDetected) {
      isWaiting = false;
      waitingTime = 0;
      Flip();
    }
    return;
  }
  // Patrol limits hold only while the player is unnoticed; walls and ledges stop it in either
  // case.
  isWaiting = BlockedAhead() || (!isPlayerDetected && PastPatrolLimit());
}

// A side contact counts only in the direction of travel, so the wall just turned away from does
// not block. The ledge test needs ground contact and is skipped for enemies allowed to fall.
bool SmartEnemyGrounded::BlockedAhead() const {
  if (!controller) return false;
  const auto& hit = controller->collisions;
  if ((_direction.x > 0 && hit.right) || (_direction.x < 0 && hit.left)) return true;
  return !canBeFallDown && hit.below && !controller->isGrounedAhead(isFacingRight());
}

// Tests only the limit on the side it faces, so it can walk back after turning. With limits 4 and
// 10, at x 10.2 it is past the limit facing right, but not once it faces left.
bool SmartEnemyGrounded::PastPatrolLimit() const {
  const float x = transform().position().x;
  return isFacingRight() ? x > _patrolLimitRight : x <= _patrolLimitLeft;
}

void SmartEnemyGrounded::Flip() {
  // _direction and the base facing must change together: BlockedAhead uses the first for walls and
  // the second for ledges.
  _direction = -_direction;
  Enemy::Flip();
}

// ---- late step: moving ----

void SmartEnemyGrounded::LateUpdate() {
  if (resting_ || !GameManager::Instance || GameManager::Instance->State != GameState::Playing)
    return;
  if (!isPlaying || isSocking || enemyEffect == ENEMYEFFECT::SHOKING) {
    // A dead enemy set to fall out gathers speed by itself, since MoveStep is not reached: from
    // rest it falls at 17.5 units per second after half a second.
    if (isDead && dieBehavior == DIEBEHAVIOR::FALLOUT) {
      velocity.y -= kFalloutGravity * sd::Time::deltaTime();
      MoveFreely();
    } else {
      // No move is made here, so a stunned enemy stays in place even in the air and has no old
      // speed left when the stun ends.
      velocity = {};
    }
    return;
  }
  if (!PlayerPlaying() || !controller) return;
  MoveStep();
  RemoveWhenOutOfLevel();
}

// The order sets the priority, as later rules overwrite earlier ones: smoothing and gravity first,
// then the reasons to stop, then the swimming or flying chase, then isStopping. Up to the Move
// call the contacts are those of the previous move.
void SmartEnemyGrounded::MoveStep() {
  const float dt = sd::Time::deltaTime();
  const auto& hit = controller->collisions;
  if (isWaiting) {
    velocity.x = 0;
  } else {
    velocity.x = sd::mathf::SmoothDamp(velocity.x, _direction.x * moveSpeed, velocityXSmoothing,
                                       hit.below ? kSmoothGrounded : kSmoothAirborne, dt);
  }
  velocity.y -= gravity * dt;
  // Scaling after gravity on each step gives a steady sinking speed. If gravity adds 0.5 per step
  // and the factor is 0.5, the speed goes 0.25, 0.375, 0.4375 and on towards 0.5.
  if (isParachute) velocity = velocity * parachuteSpeedPercent;
  const bool intoWall = (_direction.x > 0 && hit.right) || (_direction.x < 0 && hit.left);
  if (enemyState != ENEMYSTATE::WALK || enemyEffect == ENEMYEFFECT::FREEZE || intoWall)
    velocity.x = 0;
  // Replaces the whole velocity, gravity included, so a chase in water or air is not pulled down.
  if (isPlayerDetected && enemyType != ENEMYTYPE::ONGROUND) ChaseInWaterOrAir();
  if (isStopping) velocity = {};
  if (onlyMoveWhenGrounded && !hit.below) velocity.x = 0;
  controller->Move(sd::Vec2{velocity.x, velocity.y} * dt, false);
  CountStanding();
  // Without this, gravity would pile up while standing, and a bumped ceiling would hold the enemy
  // until its rise wore off.
  if (controller->collisions.below || controller->collisions.above) velocity.y = 0;
  if (controller->collisions.below && isParachute) Parachute(false);
  if (isPlayerDetected && allowCheckAttack) {
    CheckAttack();
  } else if (throwAttack) {
    // Also reached with the player detected, as long as allowCheckAttack is off.
    throwAttack->AutoAttack(*this);
  }
}

void SmartEnemyGrounded::ChaseInWaterOrAir() {
  if (enemyState == ENEMYSTATE::WALK) {
    const float side = isFacingRight() ? -1.0f : 1.0f;
    // Aims beside the player, on the side the enemy comes from: with an x offset of 2 and the
    // player at 10, it heads for 8 when facing right and for 12 when facing left.
    const sd::Vec2 aim =
        PlayerPosition() + sd::Vec2{std::fabs(chasingOffset.x) * side, chasingOffset.y};
    const sd::Vec2 here = transform().position().xy();
    const sd::Vec2 step = (aim - here).Normalized() * moveSpeed;
    velocity = {step.x, step.y, 0};
    // Rewritten on each walking step, so MoveStep checks attacks only when the enemy was within
    // 0.3 sideways of its aim point; height does not count.
    allowCheckAttack = std::fabs(aim.x - here.x) < kChaseArrive;
    // Above the water limit only the rise is cut; it can still sink or swim sideways.
    if (enemyType == ENEMYTYPE::INWATER && here.y > waterLimitUp && velocity.y > 0) velocity.y = 0;
  } else if (enemyState == ENEMYSTATE::RUSHINTOPLAYER) {
    const sd::Vec2 rush = rushIntoPlayerDirection * rushIntoPlayerSpeed;
    velocity = {rush.x, rush.y, 0};
  } else {
    velocity = {};
  }
}

// Measures one unbroken stretch of idle standing; a single frame of movement or of another state
// starts it again from zero.
void SmartEnemyGrounded::CountStanding() {
  if (isPlayerDetected && std::fabs(velocity.x) < 1e-4f && enemyState == ENEMYSTATE::IDLE) {
    countingStanding += sd::Time::deltaTime();
    if (countingStanding >= dismissPlayerWhenStandSecond) {
      countingStanding = 0;
      DismissDetectPlayer();
    }
    return;
  }
  countingStanding = 0;
}

void SmartEnemyGrounded::MoveFreely() {
  if (controller) {
    controller->Move(sd::Vec2{velocity.x, velocity.y} * sd::Time::deltaTime(), false);
  } else {
    transform().Translate(velocity * sd::Time::deltaTime());
  }
  RemoveWhenOutOfLevel();
}

void SmartEnemyGrounded::RemoveWhenOutOfLevel() {
  if (controller && controller->collisions.below) return;
  const float y = transform().position().y;
  // A limitDown of -10 gives a floor of -13. Without a camera, a start height of 5 gives -55.
  const float floor = presentation::CameraFollow::Instance
                          ? presentation::CameraFollow::Instance->limitDown - kBelowView
                          : _startPosition.y - kBelowStart;
  if (y >= floor) return;
  // Sets the dead state directly instead of calling Die, so there is no die trigger and no
  // kDeathRemoveDelay.
  isPlaying = false;
  isDead = true;
  enemyState = ENEMYSTATE::DEATH;
  Remove();
}

// ---- detection ----

void SmartEnemyGrounded::DetectPlayer(float delayChase) {
  isWaiting = false;
  // Read before the base call, so the switch below runs only on the change from unnoticed to
  // noticed; repeated calls do not reset the speed.
  const bool already = isPlayerDetected;
  Enemy::DetectPlayer(delayChase);
  if (already || !isPlayerDetected) return;
  switch (detectPlayerAct) {
    case DETECTPLAYER::WalkAndCheckAttack:
      moveSpeed = walkSpeed;
      break;
    case DETECTPLAYER::RunAndCheckAttack:
      moveSpeed = runSpeed;
      break;
    case DETECTPLAYER::RushIntoPlayer:
      allowCheckAttack = false;
      break;
    case DETECTPLAYER::Alarm:
      sd::Log::Error("No set Alarm");
      break;
  }
}

void SmartEnemyGrounded::DismissDetectPlayer() {
  Enemy::DismissDetectPlayer();
}

void SmartEnemyGrounded::Parachute(bool openParachute) {
  isParachute = openParachute;
  Enemy::Parachute(openParachute);
}

// ---- hits and death ----

void SmartEnemyGrounded::Hit() {
  if (isPlaying) Enemy::Hit();
  // A dead enemy must not be stunned, since the end of a stun sets isPlaying again.
  if (isDead) return;
  AnimSetTrigger("hit");
  if (enemyState == ENEMYSTATE::EATING) {
    SetEnemyState(ENEMYSTATE::WALK);
    AnimSetBool("eating", false);
  }
  StartRoutine(Stun(sockingTime));
}

void SmartEnemyGrounded::KnockBack(sd::Vec2) {
  StartRoutine(Stun(timeShocking));
}

sd::Routine SmartEnemyGrounded::Stun(float seconds) {
  if (isDead) {
    Die();
    co_return;
  }
  isSocking = true;
  co_await sd::Seconds{seconds};
  isSocking = false;
  isPlaying = true;
}

void SmartEnemyGrounded::Die() {
  // Die can be called again, for instance by Stun on a dead enemy; only the first call does the
  // work.
  if (dying_) return;
  dying_ = true;
  // Taken before the base call, so the choice below rests on the effect at the moment of death.
  const bool frozen = enemyEffect == ENEMYEFFECT::FREEZE;
  Enemy::Die();
  // Drops a delayed AllowCheckAttack that CallMinion may have left pending.
  CancelAllCalls();
  std::vector<sd::BoxCollider*> boxes;
  gameObject().GetComponents(boxes);
  for (sd::BoxCollider* box : boxes) box->SetEnabled(false);
  if (frozen) {
    // Shattered: gone at once.
    gameObject().SetActive(false);
    Remove();
    return;
  }
  AnimSetTrigger("die");
  // Ends a running stun, which would otherwise wake up and set isPlaying on the dead enemy.
  StopAllRoutines();
  Remove(kDeathRemoveDelay);
}

// ---- attacks ----

void SmartEnemyGrounded::CheckAttack() {
  if (IEnemyAttack* attack = CurrentAttack()) attack->CheckAttack(*this);
}

void SmartEnemyGrounded::CallMinion() {
  if (callMinion) callMinion->AnimEvent(*this);
  // Keeps a single pending call, timed from the latest summons: calls at 0 and 1.5 s allow attacks
  // at 3.5 s.
  CancelCall("AllowCheckAttack");
  CallLater("AllowCheckAttack", kMinionCallPause, [this] { AllowCheckAttack(); });
}

void SmartEnemyGrounded::AllowCheckAttack() {
  allowCheckAttack = true;
}

void SmartEnemyGrounded::SetForce(float x, float y) {
  velocity = {x, y, 0};
}

void SmartEnemyGrounded::AnimMeleeAttackStart() {
  if (meleeAttack) meleeAttack->AnimEvent(*this);
}

void SmartEnemyGrounded::AnimThrow() {
  if (throwAttack) throwAttack->AnimEvent(*this);
}

void SmartEnemyGrounded::AnimShoot() {
  if (rangeAttack) rangeAttack->AnimEvent(*this);
}

void SmartEnemyGrounded::AnimCallMinion() {
  CallMinion();
}

}  // namespace platformer
