// Circle collider outline and settings.
#include "platform/physics/CircleCollider.h"

#include "platform/core/Reflection.h"

namespace sd {

// Describes a circle as one outline point, its centre, plus a separate radius; setting the radius
// has the shape rebuilt.
void CircleCollider::Describe(TypeInfo<CircleCollider>& t) {
  t.Base<Collider>();
  t.Field("radius", &CircleCollider::radius_, FieldRange::Positive);
}

void CircleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CircleCollider::LocalOutline(std::vector<Vec2>& out) const {
  // The offset alone; Collider::bounds() adds the scaled radius around it.
  out = {offset()};
}

float CircleCollider::localRadius() const {
  return radius_;
}

}  // namespace sd
