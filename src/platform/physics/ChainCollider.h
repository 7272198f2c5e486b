// A collider along an outline of points, open or closed into a loop (level outlines, camera
// bounds).
#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace sd {

class ChainCollider : public Collider {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  ColliderShape shape() const override { return ColliderShape::Chain; }
  void LocalOutline(std::vector<Vec2>& out) const override;

  static void Describe(TypeInfo<ChainCollider>& t);

 private:
  std::vector<Vec2> points_;
  bool loop_ = true;
};

}  // namespace sd
