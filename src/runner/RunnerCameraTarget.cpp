// The run camera's follow point.
#include "runner/RunnerCameraTarget.h"

#include <algorithm>

#include "platform/core/Reflection.h"
#include "runner/PlayerMovement.h"

namespace runner {

void RunnerCameraTarget::Describe(sd::TypeInfo<RunnerCameraTarget>& t) {
  t.Field("player", &RunnerCameraTarget::player);
  t.Field("headroom", &RunnerCameraTarget::headroom);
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
  const float y = std::max(groundY_, p.y - headroom);
  transform().SetPosition({p.x, y, 0});
}

}  // namespace runner
