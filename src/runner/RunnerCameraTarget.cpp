// The run camera's follow point.
#include "runner/RunnerCameraTarget.h"

#include <algorithm>

#include "platform/core/Reflection.h"
#include "platform/render/Camera.h"
#include "runner/PlayerMovement.h"

namespace runner {

// Turns the character's position into a follow point on this object's own transform. Start seeds
// the remembered ground height before the first Follow, and each Update runs Follow again, which
// refreshes that height while the character is grounded.
void RunnerCameraTarget::Describe(sd::TypeInfo<RunnerCameraTarget>& t) {
  t.Field("player", &RunnerCameraTarget::player);
  t.Field("headroom", &RunnerCameraTarget::headroom);
  t.Field("view", &RunnerCameraTarget::view);
  t.Field("characterViewX", &RunnerCameraTarget::characterViewX);
}

void RunnerCameraTarget::Start() {
  if (player) groundY_ = player->transform().position().y;
  Follow();
}

void RunnerCameraTarget::Update() {
  Follow();
}

void RunnerCameraTarget::Follow() {
  if (!player) return;
  const sd::Vec3 p = player->transform().position();
  if (player->isGrounded) {
    groundY_ = p.y;
    landed_ = true;
  } else if (!landed_) {
    groundY_ = std::min(groundY_, p.y);  // the drop onto the first ground
  }
  // With the ground at 0 and headroom 6.5, a character at y 5 leaves the point at 0 and one at 8
  // lifts it to 1.5.
  const float y = std::max(groundY_, p.y - headroom);
  transform().SetPosition({p.x + AheadOfCharacter(), y, 0});
}

// With an orthographicSize of 5, an aspect of 2 and characterViewX 0.25 the view is 20 wide, so
// the point leads by 5, less the camera's x offset.
float RunnerCameraTarget::AheadOfCharacter() const {
  const sd::Camera* camera = sd::Camera::main();
  if (!view || !camera) return 0;
  const float width = 2 * view->orthographicSize * camera->aspect();
  // The view's centre is the point plus the camera's own offset.
  return (0.5f - characterViewX) * width - view->offset.x;
}

}  // namespace runner
