// Polygon collider outline and settings.
#include "platform/physics/PolygonCollider.h"

#include "platform/core/Reflection.h"

namespace sd {

void PolygonCollider::Describe(TypeInfo<PolygonCollider>& t) {
  t.Base<Collider>();
  t.Field("points", &PolygonCollider::points_);
}

// ShapeChanged comes last, so whatever it triggers reads the new outline.
void PolygonCollider::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

// The offset is added on each call and never stored, so points() returns exactly what was set.
void PolygonCollider::LocalOutline(std::vector<Vec2>& out) const {
  out.clear();
  for (Vec2 p : points_) out.push_back(p + offset());
}
}  // namespace sd
