// The run camera's follow point.
#include "runner/RunnerCameraTarget.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Reflection.h"
#include "platform/physics/Physics.h"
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
  if (player) FrameNewStart();
}

void RunnerCameraTarget::FrameNewStart() {
  groundY_ = GroundBelowStart();
  landed_ = false;
  Follow();
  // The view starts framed; damping is for moves during the run, not for a new start. A boss
  // view that follows this point too is the one on screen.
  for (sd::VirtualCamera* camera : {view.get(), sd::VirtualCamera::Highest()})
    if (camera && camera->follow == &transform()) camera->SnapToTarget();
}

float RunnerCameraTarget::GroundBelowStart() const {
  const float y = player->transform().position().y;
  if (!player->groundCheck) return y;
  const sd::Vec2 feet = player->groundCheck->position().xy();
  const sd::RaycastHit hit =
      sd::Physics::Raycast(feet, {0, -1}, kGroundSearchDepth, player->whatIsGround);
  // Where the character will stand: its height above its feet, on the ground it falls to.
  return hit ? y - (feet.y - hit.point.y) : y;
}

void RunnerCameraTarget::Update() {
  if (!player) return;
  // A part change puts the character at the next part's start point, far from where it ran.
  const sd::Vec3 p = player->transform().position();
  if (std::abs(p.x - lastPosition_.x) + std::abs(p.y - lastPosition_.y) > kMoveThatIsAStart)
    FrameNewStart();
  else
    Follow();
}

void RunnerCameraTarget::Follow() {
  if (!player) return;
  const sd::Vec3 p = player->transform().position();
  // Before the first landing the ground test has not run yet (it reads grounded at the start
  // height): only standing on the ground found below the start counts.
  if (player->isGrounded && (landed_ || p.y <= groundY_ + kLandingTolerance)) {
    groundY_ = p.y;
    landed_ = true;
  } else if (!landed_) {
    groundY_ = std::min(groundY_, p.y);  // the drop onto the first ground
  }
  lastPosition_ = p;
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
