// Enemy detector.
#include "platformer/enemies/CheckTargetHelper.h"

#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platformer/GameManager.h"

namespace platformer {

// Finds an enemy's target with physics queries that start from one origin. CheckTarget picks the
// query by type: the fan of lines, or an overlap whose hit must also pass InSight.
// CheckTargetManual uses the fan whatever the type is. Reach is worked out from the same shapes,
// so a change to a query has to be matched there.
void CheckTargetHelper::Describe(sd::TypeInfo<CheckTargetHelper>& t) {
  t.Field("checkTargetType", &CheckTargetHelper::checkTargetType)
      .Field("targetLayer", &CheckTargetHelper::targetLayer)
      .Field("checkPoint", &CheckTargetHelper::checkPoint)
      .Field("detectDistance", &CheckTargetHelper::detectDistance)
      .Field("width", &CheckTargetHelper::width)
      .Field("numberLineCheck", &CheckTargetHelper::numberLineCheck)
      .Field("radius", &CheckTargetHelper::radius)
      .Field("circleOffset", &CheckTargetHelper::circleOffset)
      .Field("boxOffset", &CheckTargetHelper::boxOffset)
      .Field("size", &CheckTargetHelper::size)
      .Field("checkLineOfSight", &CheckTargetHelper::checkLineOfSight)
      .Field("obstacleLayer", &CheckTargetHelper::obstacleLayer);
}

sd::Vec2 CheckTargetHelper::Origin() const {
  return (checkPoint ? checkPoint->position() : transform().position()).xy();
}

sd::SceneObject* CheckTargetHelper::CheckTarget(int direction) {
  dir = direction;
  if (checkTargetType == CheckTargetType::LookAHead) return LookAhead(direction, detectDistance);
  return Overlapping(direction);
}

sd::SceneObject* CheckTargetHelper::CheckTargetManual(int direction, float customDistance) {
  dir = direction;
  return LookAhead(direction, customDistance);
}

float CheckTargetHelper::Reach() const {
  switch (checkTargetType) {
    case CheckTargetType::LookAHead:
      // The fan's farthest points are its two corners: distance 5 and width 5 give hypot(5, 2.5),
      // about 5.59.
      return std::hypot(detectDistance, width * 0.5f);
    case CheckTargetType::Circle:
      return circleOffset.Length() + radius;
    case CheckTargetType::Box:
      // Half the diagonal covers the box's farthest corner; a size of 5 by 2 adds about 2.69 to
      // the offset's length.
      return boxOffset.Length() + size.Length() * 0.5f;
  }
  return 0;
}

sd::SceneObject* CheckTargetHelper::LookAhead(int direction, float distance) const {
  const sd::Vec2 from = Origin();
  const sd::Vec2 top = from + sd::Vec2{direction * distance, width * 0.5f};
  // A count of zero or less becomes 1, which avoids a division by zero below and leaves the two
  // edge lines.
  const int steps = numberLineCheck > 0 ? numberLineCheck : 1;
  sd::SceneObject* found = nullptr;
  // Both ends are included, so a count of 5 casts six lines. With width 5 they end from 2.5 above
  // the origin to 2.5 below, 1 apart. A later hit replaces an earlier one, so the lowest line that
  // hits decides.
  for (int i = 0; i <= steps; ++i) {
    const sd::Vec2 to = top - sd::Vec2{0, width * static_cast<float>(i) / steps};
    if (auto hit = sd::Physics::Linecast(from, to, targetLayer); hit.collider)
      found = &hit.collider->gameObject();
  }
  return found;
}

sd::SceneObject* CheckTargetHelper::Overlapping(int direction) {
  const sd::Vec2 from = Origin();
  sd::Collider* hit = nullptr;
  if (checkTargetType == CheckTargetType::Circle) {
    // The sign is dropped before the facing is applied, since the field itself is overwritten: an
    // x of -2 becomes 2 for direction 1 and -2 again for -1.
    circleOffset.x = std::fabs(circleOffset.x) * direction;
    hit = sd::Physics::OverlapCircle(from + circleOffset, radius, targetLayer);
  } else {
    boxOffset.x = std::fabs(boxOffset.x) * direction;
    hit = sd::Physics::OverlapBox(from + boxOffset, size, 0, targetLayer);
  }
  if (!hit || !InSight(from, hit->gameObject())) return nullptr;
  return &hit->gameObject();
}

bool CheckTargetHelper::InSight(sd::Vec2 from, const sd::SceneObject& target) const {
  if (!checkLineOfSight) return true;
  sd::LayerMask blockers = obstacleLayer;
  if (blockers.value == 0 && GameManager::Instance) blockers = GameManager::Instance->groundLayer;
  if (blockers.value == 0) return true;
  const auto wall = sd::Physics::Linecast(from, target.transform().position().xy(), blockers);
  // The target's own collider may lie on a blocking layer, so meeting it first still counts as
  // seeing it.
  return !wall.collider || &wall.collider->gameObject() == &target;
}

}  // namespace platformer
