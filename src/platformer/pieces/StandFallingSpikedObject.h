// A spiked block that falls on or under the character: it shakes when the character stands on it
// or passes beneath it, falls fallingDelay seconds later carrying what rides on it, and shatters
// on the ground. With AfterTime it is back at its place delayRespawn seconds after it started.
// Depends on: platform physics, platformer RaycastController, Controller2D, GameManager, Player.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Animator.h"
#include "platformer/IListener.h"
#include "platformer/RaycastController.h"
#include "platformer/pieces/RespawnType.h"

namespace platformer {

class Controller2D;

class StandFallingSpikedObject : public RaycastController, public IListener {
 public:
  struct PassengerMovement {
    sd::Transform* transform = nullptr;
    sd::Vec3 velocity;
    bool standingOnPlatform = false;
    bool moveBeforePlatform = false;
  };

  RespawnType respawnType = RespawnType::PlayerDead;
  float delayRespawn = 1;
  sd::LayerMask passengerMask;
  std::vector<sd::Vec3> globalWaypoints;
  float speed = 1;
  bool cyclic = false;
  float waitTime = 0, easeAmount = 0;
  bool isLoop = false;
  int fromWaypointIndex = 0;
  float percentBetweenWaypoints = 0;
  float nextMoveTime = 0;
  sd::Ref<sd::SceneObject> destroyFX;
  std::vector<PassengerMovement> passengerMovement;
  std::unordered_map<sd::Transform*, Controller2D*> passengerDictionary;
  bool isMoving = false;
  float fallingDelay = 1;
  float detectPlayerDistanceX = 3, detectPlayerDistanceY = 5;
  std::shared_ptr<sd::AudioClip> soundFalling, soundDestroy;
  sd::Vec3 oriPos;
  bool isWorked = false, isStop = false;

  static void Describe(sd::TypeInfo<StandFallingSpikedObject>& t);

  void Work();
  void RespawnPos();
  void IOnStopMovingOn() override { isStop = true; }
  void IOnStopMovingOff() override { isStop = false; }

  void Start() override;
  void Update() override;

 private:
  bool CharacterTriggers() const;
  sd::Routine Falling();
  void Fall();
  sd::Vec3 CalculatePlatformMovement();
  void CalculatePassengerMovement(sd::Vec3 velocity);
  void AddPassenger(const sd::RaycastHit& hit, sd::Vec3 push, bool standing, bool first);
  void MovePassengers(bool beforeMovePlatform);
  bool Shatter(sd::LayerMask layer);

  sd::Ref<sd::Animator> anim_;
  sd::LayerMask groundMask_, platformMask_;
};

}  // namespace platformer
