// Chain collider outline and settings.
#include "platform/physics/ChainCollider.h"

#include "platform/core/Reflection.h"

namespace sd {

// Keeps a list of points and a loop flag, hands the points out shifted by the collider's offset,
// and asks for a rebuild when either is set.
void ChainCollider::Describe(TypeInfo<ChainCollider>& t) {
  t.Base<Collider>();
  t.Field("points", &ChainCollider::points_);
  t.Field("loop", &ChainCollider::loop_);
}

void ChainCollider::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void ChainCollider::LocalOutline(std::vector<Vec2>& out) const {
  // The caller's vector may hold older points; no points here means an empty outline.
  out.clear();
  for (Vec2 p : points_) out.push_back(p + offset());
}

void ChainCollider::SetLoop(bool loop) {
  loop_ = loop;
  ShapeChanged();
}
}  // namespace sd
