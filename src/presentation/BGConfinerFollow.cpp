// Horizontal follower.
#include "presentation/BGConfinerFollow.h"

#include "platform/core/Reflection.h"

namespace presentation {

// Copies the target's x each frame, keeps its own y and sets z to 0; without a target the object
// stays put.
void BGConfinerFollow::Describe(sd::TypeInfo<BGConfinerFollow>& t) {
  t.Field("playerTransform", &BGConfinerFollow::playerTransform);
}

void BGConfinerFollow::Update() {
  if (!playerTransform) return;
  sd::Vec3 p = transform().position();
  transform().SetPosition({playerTransform->position().x, p.y, 0});
}

}  // namespace presentation
