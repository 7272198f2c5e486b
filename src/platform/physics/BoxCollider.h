// A rectangle collider: size and offset in the object's local space, turned and scaled with it.
#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace sd {

class BoxCollider : public Collider {
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);
  ColliderShape shape() const override { return ColliderShape::Box; }
  void LocalOutline(std::vector<Vec2>& out) const override;

  static void Describe(TypeInfo<BoxCollider>& t);

 private:
  Vec2 size_{1, 1};
};

}  // namespace sd
