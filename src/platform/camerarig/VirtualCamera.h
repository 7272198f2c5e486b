// A virtual camera: one candidate view (where to look and how wide) that takes over the main
// camera while its object is active. The CameraBrain on the main camera shows the live one with
// the highest priority and moves it toward its follow target each frame; this object's own
// position is the view centre before noise and confinement.
#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfoFwd.h"

namespace sd {

class VirtualCamera : public Behaviour {
 public:
  int priority = 10;      // the live camera with the highest priority is shown
  Ref<Transform> follow;  // kept in view; without one the camera stays where it is placed
  Vec2 damping{1, 1};     // seconds to close 99 % of the gap to the target, per axis; 0 = rigid
  Vec2 offset;            // world offset of the view centre from the target
  float orthographicSize = 5;  // half the view height, world units

  // Moves the camera onto its target at once (when it takes over, or after a teleport).
  void SnapToTarget();
  // One damped follow step of dt seconds.
  void StepFollow(float dt);

  // Larger for the camera activated later; breaks priority ties in its favour.
  uint64_t activationOrder() const { return activationOrder_; }
  // The live camera with the highest priority (ties: the most recently activated), or null.
  static VirtualCamera* Highest();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeInfo<VirtualCamera>& t);

 private:
  Vec2 TargetPoint() const;

  uint64_t activationOrder_ = 0;
};

}  // namespace sd
