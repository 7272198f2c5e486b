// An enemy's detector: a fan of lines ahead, a circle or a box on the target layers, mirrored to
// the facing. A circle or box only counts a target it can see: a line from the check point to
// the target must not cross the obstacle layers (the game's ground when none are set).
// Depends on: platform physics, platformer GameManager.
#pragma once

#include <utility>

#include "platform/core/Behaviour.h"
#include "platform/core/Layers.h"
#include "platform/core/Reflection.h"

namespace platformer {

class CheckTargetHelper : public sd::Behaviour {
 public:
  enum class CheckTargetType { LookAHead = 0, Circle = 1, Box = 2 };

  CheckTargetType checkTargetType = CheckTargetType::LookAHead;
  sd::LayerMask targetLayer;
  sd::Ref<sd::Transform> checkPoint;  // own transform when unset
  float detectDistance = 5;
  float width = 5;
  int numberLineCheck = 5;
  float radius = 3;
  sd::Vec2 circleOffset, boxOffset;
  sd::Vec2 size{5, 2};
  int dir = 1;
  bool checkLineOfSight = true;
  sd::LayerMask obstacleLayer;  // what blocks the sight; the game's ground layer when empty

  // The detected object, or none; direction 1 looks right, -1 left.
  sd::SceneObject* CheckTarget(int direction);
  // The look-ahead fan with another distance.
  sd::SceneObject* CheckTargetManual(int direction, float customDistance);
  // How far from the check point anything the detector can find may be: callers skip asking
  // when the target is farther.
  float Reach() const;
  sd::Vec2 Origin() const;

  static void Describe(sd::TypeInfo<CheckTargetHelper>& t);

 private:
  sd::SceneObject* LookAhead(int direction, float distance) const;
  sd::SceneObject* Overlapping(int direction);
  bool InSight(sd::Vec2 from, const sd::SceneObject& target) const;
};

}  // namespace platformer

template <>
struct sd::EnumMembers<platformer::CheckTargetHelper::CheckTargetType> {
  static constexpr std::pair<const char*, platformer::CheckTargetHelper::CheckTargetType> list[] = {
      {"LookAHead", platformer::CheckTargetHelper::CheckTargetType::LookAHead},
      {"Circle", platformer::CheckTargetHelper::CheckTargetType::Circle},
      {"Box", platformer::CheckTargetHelper::CheckTargetType::Box}};
};
