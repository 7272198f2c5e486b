// A polygon collider from a closed outline of points (convex or not) in the object's local space.
#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace sd {

class PolygonCollider : public Collider {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);
  ColliderShape shape() const override { return ColliderShape::Polygon; }
  void LocalOutline(std::vector<Vec2>& out) const override;

  static void Describe(TypeInfo<PolygonCollider>& t);

 private:
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace sd
