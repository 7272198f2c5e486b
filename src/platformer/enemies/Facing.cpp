// Facing and turning of walking enemies.
#include "platformer/enemies/Facing.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace platformer::facing {

// Reads a walking enemy's facing from its rotation about the vertical axis and flips it. Angles
// are folded first, so -180 becomes 180 (left) and 360 becomes 0 (right); exactly 90 or 270 counts
// as left.
bool FacesRight(const sd::Transform& transform) {
  const float y = std::fmod(std::fabs(transform.eulerAngles().y), 360.0f);
  return y < 90.0f || y > 270.0f;
}

void TurnAround(sd::Transform& transform) {
  const bool right = FacesRight(transform);
  sd::Vec3 euler = transform.localEulerAngles();
  euler.y = right ? 180.0f : 0.0f;
  transform.SetLocalEulerAngles(euler);
  sd::Vec3 scale = transform.localScale();
  // Taking the absolute value first sets the sign from the facing alone, whatever it was before,
  // and keeps the size.
  scale.x = right ? -std::fabs(scale.x) : std::fabs(scale.x);  // mirrored while facing left
  transform.SetLocalScale(scale);
}

}  // namespace platformer::facing
