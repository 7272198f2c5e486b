// A path mover without passengers (a spear rising out of its trap, a prop going back and forth):
// after an optional hold and start delay it follows its waypoints with easing and waits, once or
// in a loop.
// Depends on: platformer GameManager, Player, SoundManager.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace platformer {

class SimplePathedMoving : public sd::Behaviour {
 public:
  bool use = true;
  bool manualControl = false;
  bool _manualControl = false;
  float delayOnStart = 0;
  std::shared_ptr<sd::AudioClip> soundWhenMoveNextTarget;
  float playSoundWhenPlayerInRange = 8;
  std::vector<sd::Vec3> localWaypoints, globalWaypoints;
  float speed = 1;
  bool cyclic = false;
  bool loop = false;
  float waitTime = 0.5f;
  float easeAmount = 0;
  int fromWaypointIndex = 0;
  float percentBetweenWaypoints = 0;
  float nextMoveTime = 0;
  bool isPlaying = false;

  static void Describe(sd::TypeInfo<SimplePathedMoving>& t);

  void Init(float delay, float speed, std::vector<sd::Vec3> localWaypoints, bool loop);
  void Play() { _manualControl = false; }

  void Start() override;
  void LateUpdate() override;

 private:
  sd::Routine Begin();
  sd::Vec3 PathDisplacement();
  void ReachedWaypoint();
};

}  // namespace platformer
