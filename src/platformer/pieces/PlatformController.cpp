// The plain moving platform.
#include "platformer/pieces/PlatformController.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platformer/pieces/WaypointEasing.h"

namespace platformer {

// Moves a platform along its waypoints and takes its passengers with it. Start turns the local
// waypoints into world positions once; after that each Update refreshes the ray origins, works out
// the displacement, lets the carrier find passengers for it and then moves everything. The
// displacement must be known before the search, because the rays are cast along it. Progress is
// kept as an index and a fraction of the current leg.
void PlatformController::Describe(sd::TypeInfo<PlatformController>& t) {
  t.Base<RaycastController>()
      .Field("passengerMask", &PlatformController::passengerMask)
      .Field("localWaypoints", &PlatformController::localWaypoints)
      .Field("speed", &PlatformController::speed)
      .Field("cyclic", &PlatformController::cyclic)
      .Field("waitTime", &PlatformController::waitTime)
      .Field("easeAmount", &PlatformController::easeAmount);
}

void PlatformController::Start() {
  PassengerCarrier::LayOutRays(*this);
  const sd::Vec3 start = transform().position();
  globalWaypoints.clear();
  for (const sd::Vec3& p : localWaypoints) globalWaypoints.push_back(p + start);
  // One point makes no leg, and with none the modulo by n would divide by zero, so the component
  // is switched off before it can update.
  if (globalWaypoints.size() < 2) {
    sd::Log::Error("PLATFORM: \"" + gameObject().name + "\" needs at least two waypoints");
    SetEnabled(false);
  }
}

void PlatformController::Update() {
  UpdateRaycastOrigins();
  const sd::Vec3 velocity = CalculatePlatformMovement();
  passengers.CalculatePassengerMovement(*this, velocity, passengerMask);
  passengers.MoveWithPlatform(*this, velocity);
}

sd::Vec3 PlatformController::CalculatePlatformMovement() {
  if (sd::Time::time() < nextMoveTime) return {};
  const int n = static_cast<int>(globalWaypoints.size());
  fromWaypointIndex %= n;
  const int toWaypointIndex = (fromWaypointIndex + 1) % n;
  const sd::Vec3 from = globalWaypoints[static_cast<size_t>(fromWaypointIndex)];
  const sd::Vec3 to = globalWaypoints[static_cast<size_t>(toWaypointIndex)];
  const float d = (to - from).Length();
  // The step is a fraction of the leg: at speed 2 on a leg of 4 units, a frame of 0.02 s adds
  // 0.01. A leg between equal points is finished in one frame instead of dividing by zero.
  const float step = d > 0 ? sd::Time::deltaTime() * speed / d : 1.0f;
  percentBetweenWaypoints = std::clamp(percentBetweenWaypoints + step, 0.0f, 1.0f);
  const float eased = EaseWaypoint(percentBetweenWaypoints, easeAmount);
  if (percentBetweenWaypoints >= 1) {
    percentBetweenWaypoints = 0;
    ++fromWaypointIndex;
    // With 3 points back and forth, index 2 is the end, so the list is reversed and the run starts
    // again at 0. A ring lets the index reach 3, and the modulo brings it back to 0.
    if (!cyclic && fromWaypointIndex >= n - 1) {
      fromWaypointIndex = 0;
      std::reverse(globalWaypoints.begin(), globalWaypoints.end());
    }
    nextMoveTime = sd::Time::time() + waitTime;
  }
  // from and to are copies, so the reversal above does not disturb them. Subtracting the actual
  // position brings the platform back onto its path if something else has moved it.
  return from + (to - from) * eased - transform().position();
}

}  // namespace platformer
