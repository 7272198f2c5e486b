// Box collider outline and settings.
#include "platform/physics/BoxCollider.h"

#include "platform/core/Reflection.h"

namespace sd {

// Turns a size and the inherited offset into the four local corners of a rectangle, and has the
// shape rebuilt whenever the size is set.
void BoxCollider::Describe(TypeInfo<BoxCollider>& t) {
  t.Base<Collider>();
  t.Field("size", &BoxCollider::size_, FieldRange::Positive);
}

void BoxCollider::SetSize(Vec2 size) {
  size_ = size;
  ShapeChanged();
}

void BoxCollider::LocalOutline(std::vector<Vec2>& out) const {
  // Size 2 by 1 with offset (3, 0) gives corners from (2, -0.5) to (4, 0.5).
  Vec2 h = size_ * 0.5f, o = offset();
  out = {{o.x - h.x, o.y - h.y},
         {o.x + h.x, o.y - h.y},
         {o.x + h.x, o.y + h.y},
         {o.x - h.x, o.y + h.y}};
}

}  // namespace sd
