// Pull toward the character.
#include "presentation/Star.h"

#include "platform/core/Reflection.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace presentation {

// Moves the object straight toward the tagged character at a constant speed on all three axes. The
// character is looked up anew each frame, and the object rests while there is none.
void Star::Describe(sd::TypeInfo<Star>& t) {
  t.Field("speed", &Star::speed);
}

void Star::Update() {
  const sd::SceneObject* character = sd::FindWithTag("Player");
  if (!character) return;
  const sd::Vec3 p = transform().position();
  const sd::Vec3 to = character->transform().position();
  const float dx = to.x - p.x, dy = to.y - p.y, dz = to.z - p.z;
  const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
  const float step = speed * sd::Time::deltaTime();
  // Landing on the character prevents overshoot and, for a speed of 0 or more, keeps a zero
  // distance out of the division below.
  if (distance <= step) {
    transform().SetPosition(to);
    return;
  }
  const float k = step / distance;
  transform().SetPosition({p.x + dx * k, p.y + dy * k, p.z + dz * k});
}

}  // namespace presentation
