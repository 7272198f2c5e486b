// A balance: two platforms that move in opposite directions. The side something stands on sinks
// while the other rises to its limit; once unloaded, the balance returns to its rest height.
// Depends on: platform core, platformer GameManager and Player.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace hazards {

class TruckleController : public sd::Behaviour {
 public:
  sd::Ref<sd::SceneObject> firstPlatform;   // the left platform
  sd::Ref<sd::SceneObject> secondPlatform;  // the right platform
  sd::Ref<sd::Transform> limitLeftPoint;    // highest point of the left platform
  sd::Ref<sd::Transform> limitRightPoint;   // highest point of the right platform
  float speedHasPlayer = 2;                 // units/s while a side is loaded
  float speedNoPlayer = 1;                  // units/s while returning to rest
  sd::Vec3 originalLeftPoint, originalRightPoint;
  bool isPlayerStand = false, isPlayerStandOnRight = false;
  bool isLimited = false;           // this movement has ended; nothing moves until a side changes
  bool isObjectStandingOn = false;  // the load is a loose object, not the character

  void PlayerStandOn(bool isRight, bool isObjectStand);
  void PlayerLeave();

  void Start() override;
  void Update() override;

  static void Describe(sd::TypeInfo<TruckleController>& t);

 private:
  void MoveLoaded(float d);
  void MoveToRest(float d);
  // Moves the left platform up by d and the right one down by d (negative d the other way).
  void Shift(float d);
  void MovePlatform(sd::SceneObject& platform, float d);
};

}  // namespace hazards
