// A collider made of a line through points (open): ground lines and one-sided outlines.
#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace sd {

class EdgeCollider : public Collider {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);
  ColliderShape shape() const override { return ColliderShape::Edge; }
  void LocalOutline(std::vector<Vec2>& out) const override;

  static void Describe(TypeInfo<EdgeCollider>& t);

 private:
  std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace sd
