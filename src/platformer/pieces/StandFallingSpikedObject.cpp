// Falling spiked block.
#include "platformer/pieces/StandFallingSpikedObject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platformer/Controller2D.h"
#include "platformer/GameManager.h"
#include "platformer/Player.h"
#include "platformer/SoundManager.h"
#include "platformer/pieces/WaypointEasing.h"

namespace platformer {

namespace {
// Drives a block through waiting, shaking, falling and shattering. Update polls for the character
// until Work sets isWorked; the Falling routine then counts down and sets isMoving, which lets
// Update move the block and probe for ground each frame. Movement is worked out first, then the
// riders it affects, and these are moved either before or after the block itself. RespawnPos puts
// the flags, the progress and the position back so the cycle can run again. isStop freezes both
// the countdown and the fall.
constexpr float kFallLength = 100;
constexpr float kGroundProbeDepth = 1;
constexpr float kGroundProbeRadius = 0.2f;

float SignNonNegative(float v) {
  return v < 0 ? -1.0f : 1.0f;
}
}  // namespace

void StandFallingSpikedObject::Describe(sd::TypeInfo<StandFallingSpikedObject>& t) {
  t.Base<RaycastController>()
      .Field("respawnType", &StandFallingSpikedObject::respawnType)
      .Field("delayRespawn", &StandFallingSpikedObject::delayRespawn)
      .Field("passengerMask", &StandFallingSpikedObject::passengerMask)
      .Field("speed", &StandFallingSpikedObject::speed)
      .Field("cyclic", &StandFallingSpikedObject::cyclic)
      .Field("waitTime", &StandFallingSpikedObject::waitTime)
      .Field("easeAmount", &StandFallingSpikedObject::easeAmount)
      .Field("isLoop", &StandFallingSpikedObject::isLoop)
      .Field("destroyFX", &StandFallingSpikedObject::destroyFX)
      .Field("fallingDelay", &StandFallingSpikedObject::fallingDelay)
      .Field("detectPlayerDistanceX", &StandFallingSpikedObject::detectPlayerDistanceX)
      .Field("detectPlayerDistanceY", &StandFallingSpikedObject::detectPlayerDistanceY)
      .Field("soundFalling", &StandFallingSpikedObject::soundFalling)
      .Field("soundDestroy", &StandFallingSpikedObject::soundDestroy)
      .Method("RespawnPos", &StandFallingSpikedObject::RespawnPos);
}

void StandFallingSpikedObject::Start() {
  RaycastController::Start();
  anim_ = GetComponent<sd::Animator>();
  oriPos = transform().position();
  // The path is a straight drop of 100 units from the starting place, so the block normally meets
  // ground long before the path ends.
  globalWaypoints = {oriPos, oriPos + sd::Vec3{0, -kFallLength, 0}};
  // Solid ground is the "Foreground" layer in this game's levels; one-way planks are "Platform".
  groundMask_ = sd::LayerMask::GetMask({"Foreground"});
  platformMask_ = sd::LayerMask::GetMask({"Platform"});
}

bool StandFallingSpikedObject::CharacterTriggers() const {
  const Player* character = GameManager::Instance ? GameManager::Instance->Player.get() : nullptr;
  if (!character) return false;
  const sd::Collider* under =
      character->controller ? character->controller->collisions.ClosestHit.collider : nullptr;
  // Standing on the block counts whatever the distances are, since the collider found under the
  // character belongs to this very object.
  if (character->isGrounded() && under && &under->gameObject() == &gameObject()) return true;
  // A positive gap.y means the character is below. With the default ranges 3 and 5, a block at
  // height 10 reacts to a character at height 6 within 3 units sideways, but not to one at height
  // 4 or 11.
  const sd::Vec3 gap = transform().position() - character->transform().position();
  return std::fabs(gap.x) <= detectPlayerDistanceX && std::fabs(gap.y) <= detectPlayerDistanceY &&
         gap.y > 0;
}

void StandFallingSpikedObject::Update() {
  if (!isWorked) {
    if (CharacterTriggers()) Work();
    return;
  }
  if (isStop || !isMoving) return;
  Fall();
  // Planks are tried only when no solid ground was hit, so the block cannot shatter twice in one
  // frame.
  if (!Shatter(groundMask_)) Shatter(platformMask_);
}

void StandFallingSpikedObject::Work() {
  if (isWorked) return;
  isWorked = true;
  StartRoutine(Falling());
  if (respawnType != RespawnType::AfterTime) return;
  // The block's own delayed calls end when it shatters (deactivates), so the game keeps this one.
  sd::Ref<StandFallingSpikedObject> self = this;
  sd::Behaviour* keeper =
      GameManager::Instance ? static_cast<sd::Behaviour*>(GameManager::Instance) : this;
  // The address in the key gives each block its own call. The delay runs from the trigger, not
  // from the shattering, so the shake and the fall use up part of it. The reference is tested when
  // the call comes, as the block may be gone by then.
  keeper->CallLater("RespawnPos#" + std::to_string(reinterpret_cast<std::uintptr_t>(this)),
                    delayRespawn, [self] {
                      if (self) self->RespawnPos();
                    });
}

sd::Routine StandFallingSpikedObject::Falling() {
  while (isStop) co_await sd::NextFrame{};
  if (anim_) anim_->SetTrigger("shake");
  // Counted frame by frame instead of with one long wait, so that time spent stopped does not use
  // up the warning.
  for (float left = fallingDelay; left > 0;) {
    co_await sd::NextFrame{};
    if (!isStop) left -= sd::Time::deltaTime();
  }
  isMoving = true;
  SoundManager::PlaySfx(soundFalling);
}

void StandFallingSpikedObject::Fall() {
  // Passenger casts see the riders where their solvers put them this frame.
  sd::Physics::SyncTransforms();
  UpdateRaycastOrigins();
  const sd::Vec3 velocity = CalculatePlatformMovement();
  CalculatePassengerMovement(velocity);
  // Riders in the way of the block must clear its path before it moves; those resting on a sinking
  // block follow after it, once there is room below them.
  MovePassengers(true);
  transform().Translate(velocity);
  // The riders' solvers and the ground probe cast against the block where it now is.
  sd::Physics::SyncTransforms();
  MovePassengers(false);
}

sd::Vec3 StandFallingSpikedObject::CalculatePlatformMovement() {
  // A zero movement during the wait also means no passenger rays are cast.
  if (sd::Time::time() < nextMoveTime) return {};
  const int n = static_cast<int>(globalWaypoints.size());
  fromWaypointIndex %= n;
  const sd::Vec3 from = globalWaypoints[fromWaypointIndex];
  const sd::Vec3 to = globalWaypoints[(fromWaypointIndex + 1) % n];
  const float d = (to - from).Length();
  // Progress is a fraction of the leg, so speed is divided by the leg's length: at speed 10 over
  // 100 units, a frame of 0.02 seconds adds 0.002, which is 0.2 units without easing.
  percentBetweenWaypoints =
      std::clamp(percentBetweenWaypoints + sd::Time::deltaTime() * speed / d, 0.0f, 1.0f);
  const sd::Vec3 at = from + (to - from) * EaseWaypoint(percentBetweenWaypoints, easeAmount);
  if (percentBetweenWaypoints >= 1) {
    percentBetweenWaypoints = 0;
    ++fromWaypointIndex;
    // With two waypoints the first leg is also the last. Without isLoop the component switches
    // itself off there; with isLoop but not cyclic the list is reversed and the block travels
    // back.
    if (!isLoop && fromWaypointIndex >= n - 1) {
      SetEnabled(false);
    } else if (!cyclic && fromWaypointIndex >= n - 1) {
      fromWaypointIndex = 0;
      std::reverse(globalWaypoints.begin(), globalWaypoints.end());
    }
    nextMoveTime = sd::Time::time() + waitTime;
  }
  // Measured from where the block really is, so any displacement from the path is corrected in the
  // next step.
  return at - transform().position();
}

void StandFallingSpikedObject::AddPassenger(const sd::RaycastHit& hit, sd::Vec3 push, bool standing,
                                            bool first) {
  sd::Transform* passenger = &hit.collider->gameObject().transform();
  // Several rays can hit one rider, which must move only once. The first entry wins, so the order
  // of the ray passes decides which push it gets.
  for (const PassengerMovement& m : passengerMovement)
    if (m.transform == passenger) return;
  passengerMovement.push_back({passenger, push, standing, first});
}

void StandFallingSpikedObject::CalculatePassengerMovement(sd::Vec3 v) {
  passengerMovement.clear();
  const float dirX = SignNonNegative(v.x), dirY = SignNonNegative(v.y);
  if (v.y != 0) {
    const float length = std::fabs(v.y) + skinWidth;
    for (int i = 0; i < verticalRayCount; ++i) {
      const sd::Vec2 origin = (dirY == -1 ? raycastOrigins.bottomLeft : raycastOrigins.topLeft) +
                              sd::Vec2{verticalRaySpacing * i, 0};
      const sd::RaycastHit hit = sd::Physics::Raycast(origin, {0, dirY}, length, passengerMask);
      // The free gap is taken off the push. Falling 0.2 with a skin of 0.02 and a hit at 0.07, the
      // gap is 0.05 and the rider is pushed down 0.15.
      if (hit && hit.distance != 0)
        AddPassenger(hit, {dirY == 1 ? v.x : 0, v.y - (hit.distance - skinWidth) * dirY, 0},
                     dirY == 1, true);
    }
  }
  if (v.x != 0) {
    const float length = std::fabs(v.x) + skinWidth;
    for (int i = 0; i < horizontalRayCount; ++i) {
      const sd::Vec2 origin =
          (dirX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight) +
          sd::Vec2{0, horizontalRaySpacing * i};
      const sd::RaycastHit hit = sd::Physics::Raycast(origin, {dirX, 0}, length, passengerMask);
      if (hit && hit.distance != 0)
        AddPassenger(hit, {v.x - (hit.distance - skinWidth) * dirX, -skinWidth, 0}, false, true);
    }
  }
  // Riders on top are looked for only when the block sinks or moves purely sideways; on a rise the
  // first pass already finds them. They take the block's full movement.
  if (dirY == -1 || (v.y == 0 && v.x != 0)) {
    for (int i = 0; i < verticalRayCount; ++i) {
      const sd::Vec2 origin = raycastOrigins.topLeft + sd::Vec2{verticalRaySpacing * i, 0};
      const sd::RaycastHit hit = sd::Physics::Raycast(origin, {0, 1}, skinWidth * 2, passengerMask);
      if (hit && hit.distance != 0) AddPassenger(hit, v, true, false);
    }
  }
}

void StandFallingSpikedObject::MovePassengers(bool beforeMovePlatform) {
  for (const PassengerMovement& m : passengerMovement) {
    auto found = passengerDictionary.find(m.transform);
    // The controller is looked up once for each transform and kept, even when there is none, so
    // later frames skip the search.
    if (found == passengerDictionary.end())
      found = passengerDictionary
                  .emplace(m.transform, m.transform->gameObject().GetComponent<Controller2D>())
                  .first;
    if (m.moveBeforePlatform == beforeMovePlatform && found->second)
      found->second->Move(m.velocity.xy(), m.standingOnPlatform);
  }
}

bool StandFallingSpikedObject::Shatter(sd::LayerMask layer) {
  const sd::Vec2 probe = transform().position().xy() + sd::Vec2{0, -kGroundProbeDepth};
  for (sd::Collider* hit : sd::Physics::OverlapCircleAll(probe, kGroundProbeRadius, layer)) {
    // Other falling blocks, and this one, do not count as ground.
    if (hit->gameObject().GetComponent<StandFallingSpikedObject>()) continue;
    if (destroyFX) sd::Instantiate(*destroyFX, transform().position());
    SoundManager::PlaySfx(soundDestroy);
    StopAllRoutines();
    gameObject().SetActive(false);
    return true;
  }
  return false;
}

void StandFallingSpikedObject::RespawnPos() {
  // A countdown still running would otherwise set isMoving later and drop the block without a new
  // trigger.
  StopAllRoutines();
  transform().SetPosition(oriPos);
  // Kept progress would make the next fall jump straight to the old depth.
  percentBetweenWaypoints = 0;
  isWorked = false;
  isMoving = false;
  if (anim_) anim_->SetTrigger("reset");
  gameObject().SetActive(true);
}

}  // namespace platformer
