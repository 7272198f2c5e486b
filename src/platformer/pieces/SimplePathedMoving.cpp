// Path mover.
#include "platformer/pieces/SimplePathedMoving.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platformer/GameManager.h"
#include "platformer/Player.h"
#include "platformer/SoundManager.h"
#include "platformer/pieces/WaypointEasing.h"

namespace platformer {

namespace {
// Moves an object along waypoints by plain translation, without carrying anything. Start launches
// the Begin routine, which waits out the manual hold and the delay, fixes the waypoints in the
// world and only then sets isPlaying. From there LateUpdate applies one displacement a frame, and
// reaching a waypoint advances, reverses or ends the run.
constexpr float kHoldPoll = 0.1f;
}  // namespace

void SimplePathedMoving::Describe(sd::TypeInfo<SimplePathedMoving>& t) {
  t.Field("use", &SimplePathedMoving::use)
      .Field("manualControl", &SimplePathedMoving::manualControl)
      .Field("delayOnStart", &SimplePathedMoving::delayOnStart)
      .Field("soundWhenMoveNextTarget", &SimplePathedMoving::soundWhenMoveNextTarget)
      .Field("playSoundWhenPlayerInRange", &SimplePathedMoving::playSoundWhenPlayerInRange)
      .Field("localWaypoints", &SimplePathedMoving::localWaypoints)
      .Field("speed", &SimplePathedMoving::speed)
      .Field("cyclic", &SimplePathedMoving::cyclic)
      .Field("loop", &SimplePathedMoving::loop)
      .Field("waitTime", &SimplePathedMoving::waitTime)
      .Field("easeAmount", &SimplePathedMoving::easeAmount)
      .Method("Play", &SimplePathedMoving::Play);
}

// Has to come before Begin has finished waiting, because the delay and the waypoints are read only
// once there. The speed is read anew every frame.
void SimplePathedMoving::Init(float delay, float newSpeed, std::vector<sd::Vec3> waypoints,
                              bool looping) {
  delayOnStart = delay;
  speed = newSpeed;
  localWaypoints = std::move(waypoints);
  loop = looping;
}

void SimplePathedMoving::Start() {
  if (!use) {
    // Only this component is removed, and the return keeps the routine from starting on it.
    sd::Destroy(this);
    return;
  }
  StartRoutine(Begin());
}

sd::Routine SimplePathedMoving::Begin() {
  _manualControl = manualControl;
  while (_manualControl) co_await sd::Seconds{kHoldPoll};
  // The delay starts counting when the hold ends, not when the level starts.
  if (delayOnStart > 0) co_await sd::Seconds{delayOnStart};
  if (localWaypoints.size() < 2) co_return;
  // The origin is taken after the waits, so the path begins from wherever the object is by then.
  const sd::Vec3 origin = transform().position();
  globalWaypoints.clear();
  for (const sd::Vec3& p : localWaypoints) globalWaypoints.push_back(p + origin);
  // Set last, because PathDisplacement takes a modulo by the number of waypoints and needs the
  // list filled.
  isPlaying = true;
}

void SimplePathedMoving::LateUpdate() {
  if (isPlaying) transform().Translate(PathDisplacement());
}

sd::Vec3 SimplePathedMoving::PathDisplacement() {
  if (sd::Time::time() < nextMoveTime) return {};
  const int n = static_cast<int>(globalWaypoints.size());
  fromWaypointIndex %= n;
  const sd::Vec3 from = globalWaypoints[fromWaypointIndex];
  const sd::Vec3 to = globalWaypoints[(fromWaypointIndex + 1) % n];
  const float d = (to - from).Length();
  percentBetweenWaypoints = d > 0 ? percentBetweenWaypoints + sd::Time::deltaTime() * speed / d : 1;
  percentBetweenWaypoints = std::clamp(percentBetweenWaypoints, 0.0f, 1.0f);
  const sd::Vec3 at = from + (to - from) * EaseWaypoint(percentBetweenWaypoints, easeAmount);
  // Worked out before ReachedWaypoint, which resets the fraction and may reverse the list;
  // afterwards the last bit of the leg would be lost.
  const sd::Vec3 displacement = at - transform().position();
  if (percentBetweenWaypoints >= 1) ReachedWaypoint();
  return displacement;
}

void SimplePathedMoving::ReachedWaypoint() {
  percentBetweenWaypoints = 0;
  ++fromWaypointIndex;
  const Player* character = GameManager::Instance ? GameManager::Instance->Player.get() : nullptr;
  if (character) {
    const sd::Vec3 gap = character->transform().position() - transform().position();
    // The range is a square around the object, tested on each axis: with 5, a gap of (4, 5) is
    // heard and (6, 0) is not.
    if (std::fabs(gap.x) <= playSoundWhenPlayerInRange &&
        std::fabs(gap.y) <= playSoundWhenPlayerInRange)
      SoundManager::PlaySfx(soundWhenMoveNextTarget);
  }
  const int n = static_cast<int>(globalWaypoints.size());
  // loop matters only for a path that is not a ring. When the run ends, the displacement already
  // computed is still returned to LateUpdate, so the object gets its last step onto the final
  // waypoint.
  if (!cyclic && fromWaypointIndex >= n - 1) {
    if (!loop) {
      isPlaying = false;
      sd::Destroy(this);
    }
    fromWaypointIndex = 0;
    std::reverse(globalWaypoints.begin(), globalWaypoints.end());
  }
  nextMoveTime = sd::Time::time() + waitTime;
}

}  // namespace platformer
