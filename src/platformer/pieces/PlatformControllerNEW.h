// A moving platform: runs a path of waypoints (back and forth, a ring or once) with easing and a
// wait at every waypoint, or keeps itself on a target, and carries what rides on it or stands in
// its way through their collision solvers. It starts delayStart s after the level starts unless
// a switch drives it (isManualControl), halts with isStop, can move only while ridden
// (moveWhenPlayer) and can turn along its path.
// Depends on: platform core/audio/physics, platformer RaycastController, IListener, pieces
// PassengerCarrier.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/TypeInfoFwd.h"
#include "platformer/IListener.h"
#include "platformer/RaycastController.h"
#include "platformer/pieces/PassengerCarrier.h"

namespace platformer {

class PlatformControllerNEW : public RaycastController, public IListener {
 public:
  bool moveWhenPlayer = false;
  bool autoMove = true;
  bool isLoop = true;  // false: stop for good at the path's end
  bool lookAtNextPoint = false;
  float lookAtOffset = 0;  // degrees
  float speedLook = 1;     // turn interpolation per frame, 0 to 1
  bool isReverseMoving = false;
  sd::Ref<sd::Transform> followTarget;
  float delayStart = 0;  // seconds to Play
  sd::LayerMask passengerMask;
  bool isStanding = false;
  sd::Ref<sd::Transform> Paths;  // its active children are the waypoints
  std::vector<sd::Ref<sd::Transform>> objectLocalWaypoints;
  std::vector<sd::Vec3> localWaypoints;  // relative to the start position
  std::vector<sd::Vec3> globalWaypoints;
  float speed = 3;  // units per second
  bool cyclic = false;
  float waitTime = 1;  // seconds at every waypoint
  float easeAmount = 0;
  std::shared_ptr<sd::AudioClip> soundEndPoint;
  sd::Ref<sd::AudioSource> ASource;
  int fromWaypointIndex = 0;
  int toWaypointIndex = 0;
  float percentBetweenWaypoints = 0;
  float nextMoveTime = 0;
  bool isFinishedWays = false;
  bool allowMoving = true;
  PassengerCarrier passengers;  // passengerMovement and passengerDictionary
  bool isStop = true;
  bool isManualControl = false;
  float oldPercent = 0;
  bool lookTempStop = false;

  void Play();
  void AllowLookAgain();
  void IOnStopMovingOn() override { isStop = true; }
  void IOnStopMovingOff() override { isStop = false; }

  static void Describe(sd::TypeInfo<PlatformControllerNEW>& t);

  void Start() override;
  void LateUpdate() override;

 private:
  struct PathState {
    int from, to;
    float percent, nextMoveTime;
  };

  void TakeWaypointsFromPaths();
  sd::Vec3 CalculatePlatformMovement(bool& arrived);
  void ArriveAtWaypoint();
  void PlayEndSound();
  void Turn();
};

}  // namespace platformer
