// Edge collider outline and settings.
#include "platform/physics/EdgeCollider.h"

#include "platform/core/Reflection.h"

namespace sd {

// Keeps the points of a line, returns them shifted by the collider's offset, and requests a
// rebuild when they are replaced.
void EdgeCollider::Describe(TypeInfo<EdgeCollider>& t) {
  t.Base<Collider>();
  t.Field("points", &EdgeCollider::points_);
}

void EdgeCollider::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void EdgeCollider::LocalOutline(std::vector<Vec2>& out) const {
  out.clear();
  for (Vec2 p : points_) out.push_back(p + offset());
}
}  // namespace sd
