// The wheel that turns as it moves.
#include "hazards/platformer/WheelRotation.h"

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

namespace hazards {

// Turns the object at a fixed rate on frames where it has moved, however far it went: at speed
// 300, a 0.02 s frame gives 6 degrees.
void WheelRotation::Describe(sd::TypeInfo<WheelRotation>& t) {
  t.Field("speed", &WheelRotation::speed);
}

void WheelRotation::Start() {
  const sd::Vec3 p = transform().position();
  lastPos = {p.x, p.y};
}

void WheelRotation::Update() {
  const sd::Vec3 p = transform().position();
  const float step = speed * sd::Time::deltaTime();
  // Growth on either axis is tested first, so moving right while sinking still turns clockwise.
  if (p.x > lastPos.x || p.y > lastPos.y)
    transform().Rotate(-step);
  else if (p.x < lastPos.x || p.y < lastPos.y)
    transform().Rotate(step);
  lastPos = {p.x, p.y};
}

}  // namespace hazards
