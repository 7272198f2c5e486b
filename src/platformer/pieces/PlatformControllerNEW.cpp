// The full moving platform.
#include "platformer/pieces/PlatformControllerNEW.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platformer/pieces/WaypointEasing.h"

namespace platformer {

namespace {

// Drives a platform along waypoints or onto a followed target, with halting, riding and turning as
// options. Start gathers the waypoints and schedules Play, which lifts the initial halt. Each
// LateUpdate then works out a tentative step, searches for passengers along it, and either carries
// the step out or puts the path state back. Arrival at a waypoint is handled only after a step
// that was carried out, and that is where the run reverses, wraps or ends.
constexpr float kLookPauseSeconds = 0.1f;

}  // namespace

// The two Method entries have the same names that Start and ArriveAtWaypoint pass to CallLater, so
// a rename has to cover both places.
void PlatformControllerNEW::Describe(sd::TypeInfo<PlatformControllerNEW>& t) {
  t.Base<RaycastController>()
      .Field("moveWhenPlayer", &PlatformControllerNEW::moveWhenPlayer)
      .Field("autoMove", &PlatformControllerNEW::autoMove)
      .Field("isLoop", &PlatformControllerNEW::isLoop)
      .Field("lookAtNextPoint", &PlatformControllerNEW::lookAtNextPoint)
      .Field("lookAtOffset", &PlatformControllerNEW::lookAtOffset)
      .Field("speedLook", &PlatformControllerNEW::speedLook)
      .Field("isReverseMoving", &PlatformControllerNEW::isReverseMoving)
      .Field("followTarget", &PlatformControllerNEW::followTarget)
      .Field("delayStart", &PlatformControllerNEW::delayStart)
      .Field("passengerMask", &PlatformControllerNEW::passengerMask)
      .Field("Paths", &PlatformControllerNEW::Paths)
      .Field("objectLocalWaypoints", &PlatformControllerNEW::objectLocalWaypoints)
      .Field("localWaypoints", &PlatformControllerNEW::localWaypoints)
      .Field("speed", &PlatformControllerNEW::speed)
      .Field("cyclic", &PlatformControllerNEW::cyclic)
      .Field("waitTime", &PlatformControllerNEW::waitTime)
      .Field("easeAmount", &PlatformControllerNEW::easeAmount)
      .Field("soundEndPoint", &PlatformControllerNEW::soundEndPoint)
      .Field("ASource", &PlatformControllerNEW::ASource)
      .Field("isStop", &PlatformControllerNEW::isStop)
      .Field("isManualControl", &PlatformControllerNEW::isManualControl)
      .Method("Play", &PlatformControllerNEW::Play)
      .Method("AllowLookAgain", &PlatformControllerNEW::AllowLookAgain);
}

void PlatformControllerNEW::Start() {
  PassengerCarrier::LayOutRays(*this);
  allowMoving = autoMove;
  if (Paths) TakeWaypointsFromPaths();
  // Waypoint objects replace localWaypoints only when there are at least two; otherwise the
  // configured list stays. Empty references are skipped, so the count is checked again further
  // down.
  if (objectLocalWaypoints.size() >= 2) {
    localWaypoints.clear();
    for (const auto& point : objectLocalWaypoints)
      if (point) localWaypoints.push_back(point->localPosition());
  }
  const sd::Vec3 start = transform().position();
  globalWaypoints.clear();
  for (const sd::Vec3& p : localWaypoints) globalWaypoints.push_back(p + start);
  if (globalWaypoints.size() < 2) {
    sd::Log::Error("PLATFORM: \"" + gameObject().name + "\" needs at least two waypoints");
    allowMoving = false;
  }
  CallLater("Play", delayStart);
}

// Replaces any configured waypoint objects. The path follows the order of the children, and
// inactive ones are left out. Paths must be set, which Start checks.
void PlatformControllerNEW::TakeWaypointsFromPaths() {
  objectLocalWaypoints.clear();
  for (sd::Transform* child : Paths->children())
    if (child->gameObject().activeInHierarchy()) objectLocalWaypoints.emplace_back(child);
}

// The wait is counted from here, so the first leg begins after delayStart plus waitTime: 2 s and 1
// s make 3 s. Under manual control the halt stays until IOnStopMovingOff or a direct change of
// isStop lifts it.
void PlatformControllerNEW::Play() {
  if (isManualControl) return;
  isStop = false;
  nextMoveTime = sd::Time::time() + waitTime;
}

void PlatformControllerNEW::AllowLookAgain() {
  lookTempStop = false;
}

void PlatformControllerNEW::LateUpdate() {
  if (!allowMoving) return;
  UpdateRaycastOrigins();
  oldPercent = percentBetweenWaypoints;
  // Working out the step already changes the indices and the fraction, so they are saved first.
  // Without this a halted platform would use up its path without moving.
  const PathState before{fromWaypointIndex, toWaypointIndex, oldPercent, nextMoveTime};
  bool arrived = false;
  const sd::Vec3 velocity = CalculatePlatformMovement(arrived);
  // The search needs a displacement to cast along, so whether anybody is aboard is known only
  // after the step has been computed. Passengers in the way count here as well as riders.
  isStanding = passengers.CalculatePassengerMovement(*this, velocity, passengerMask);
  if (!isStop && (!moveWhenPlayer || isStanding)) {
    passengers.MoveWithPlatform(*this, velocity);
    if (arrived) ArriveAtWaypoint();
  } else {
    fromWaypointIndex = before.from;
    toWaypointIndex = before.to;
    percentBetweenWaypoints = before.percent;
    nextMoveTime = before.nextMoveTime;
  }
  if (lookAtNextPoint) Turn();
}

// This frame's displacement. The end of a leg (arrived) takes effect only once the platform
// really moves, so a halted platform keeps its path exactly as it was.
sd::Vec3 PlatformControllerNEW::CalculatePlatformMovement(bool& arrived) {
  // Following closes the whole gap in one frame, without speed, easing or waits. arrived stays
  // false, so the waypoint state does not advance.
  if (followTarget) return followTarget->position() - transform().position();
  if (sd::Time::time() < nextMoveTime) return {};
  const int n = static_cast<int>(globalWaypoints.size());
  fromWaypointIndex %= n;
  toWaypointIndex = (fromWaypointIndex + 1) % n;
  const sd::Vec3 from = globalWaypoints[static_cast<size_t>(fromWaypointIndex)];
  const sd::Vec3 to = globalWaypoints[static_cast<size_t>(toWaypointIndex)];
  const float d = (to - from).Length();
  const float step = d > 0 ? sd::Time::deltaTime() * speed / d : 1.0f;
  percentBetweenWaypoints = std::clamp(percentBetweenWaypoints + step, 0.0f, 1.0f);
  const float eased = EaseWaypoint(percentBetweenWaypoints, easeAmount);
  // The fraction stays at 1 until ArriveAtWaypoint resets it, and the restore in LateUpdate can
  // still undo it.
  arrived = percentBetweenWaypoints >= 1;
  return from + (to - from) * eased - transform().position();
}

void PlatformControllerNEW::ArriveAtWaypoint() {
  const int n = static_cast<int>(globalWaypoints.size());
  percentBetweenWaypoints = 0;
  ++fromWaypointIndex;
  // This test comes before the one for cyclic, so a path that runs once ends at its last waypoint
  // even when it is marked as a ring. With 4 points that is index 3.
  if (!isLoop && fromWaypointIndex >= n - 1) {
    isFinishedWays = true;
    SetEnabled(false);
  } else if (!cyclic && fromWaypointIndex >= n - 1) {
    PlayEndSound();
    fromWaypointIndex = 0;
    std::reverse(globalWaypoints.begin(), globalWaypoints.end());
    // Turning is held for a moment after the reversal, because the indices do not describe a new
    // leg until the next step is computed.
    lookTempStop = true;
    isReverseMoving = !isReverseMoving;
    CallLater("AllowLookAgain", kLookPauseSeconds);
  }
  nextMoveTime = sd::Time::time() + waitTime;
}

void PlatformControllerNEW::PlayEndSound() {
  if (!ASource || !soundEndPoint) return;
  ASource->clip = soundEndPoint;
  ASource->volume = 1;
  ASource->Play();
}

void PlatformControllerNEW::Turn() {
  const int n = static_cast<int>(globalWaypoints.size());
  // On a ring the index can equal n until the next step wraps it, which would read past the end of
  // the list.
  if (lookTempStop || fromWaypointIndex >= n || toWaypointIndex >= n) return;
  const sd::Vec3 leg = globalWaypoints[static_cast<size_t>(toWaypointIndex)] -
                       globalWaypoints[static_cast<size_t>(fromWaypointIndex)];
  // After an ordinary arrival both indices name the same waypoint during the wait. Such a leg has
  // no direction, so the rotation is left alone.
  if (leg.Length() == 0) return;
  const float angle = std::atan2(leg.y, leg.x) * sd::kRad2Deg;
  const float current = transform().rotation();
  const float t = std::clamp(speedLook, 0.0f, 1.0f);
  // With speedLook 1 the leg's angle is taken at once. A way back along (-3, 0) has 180 degrees,
  // and the extra 180 makes 360, so the platform faces as it did on the way out.
  transform().SetRotation(current + (angle - current) * t + (isReverseMoving ? 180.0f : 0.0f) +
                          lookAtOffset);
}

}  // namespace platformer
