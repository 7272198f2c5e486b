// A circle collider; the radius scales with the larger of the object's x and y scale.
#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace sd {

class CircleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  ColliderShape shape() const override { return ColliderShape::Circle; }
  void LocalOutline(std::vector<Vec2>& out) const override;
  float localRadius() const override;
  static void Describe(TypeInfo<CircleCollider>& t);

 private:
  float radius_ = 0.5f;
};

}  // namespace sd
