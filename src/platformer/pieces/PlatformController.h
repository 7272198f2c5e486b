// The plain moving platform: runs its waypoints back and forth (or as a ring) from the first
// frame, with easing and a wait at every waypoint, carrying its passengers.
// Depends on: platform core/physics, platformer RaycastController, pieces PassengerCarrier.
#pragma once

#include <vector>

#include "platform/core/TypeInfoFwd.h"
#include "platformer/RaycastController.h"
#include "platformer/pieces/PassengerCarrier.h"

namespace platformer {

class PlatformController : public RaycastController {
 public:
  sd::LayerMask passengerMask;
  std::vector<sd::Vec3> localWaypoints;  // relative to the start position
  std::vector<sd::Vec3> globalWaypoints;
  float speed = 0;  // units per second
  bool cyclic = false;
  float waitTime = 0;  // seconds at every waypoint
  float easeAmount = 0;
  int fromWaypointIndex = 0;
  float percentBetweenWaypoints = 0;
  float nextMoveTime = 0;
  PassengerCarrier passengers;  // passengerMovement and passengerDictionary

  static void Describe(sd::TypeInfo<PlatformController>& t);

  void Start() override;
  void Update() override;

 private:
  sd::Vec3 CalculatePlatformMovement();
};

}  // namespace platformer
