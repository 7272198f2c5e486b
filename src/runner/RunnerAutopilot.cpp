// The runner bot.
#include "runner/RunnerAutopilot.h"

#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBody.h"
#include "runner/PlayerMovement.h"

namespace runner {

using sd::Physics;
using sd::Vec2;

void RunnerAutopilot::Describe(sd::TypeInfo<RunnerAutopilot>& t) {
  t.Field("lookAheadSeconds", &RunnerAutopilot::lookAheadSeconds)
      .Field("obstacleSeconds", &RunnerAutopilot::obstacleSeconds)
      .Field("groundMask", &RunnerAutopilot::groundMask)
      .Field("dangerMask", &RunnerAutopilot::dangerMask);
}

void RunnerAutopilot::Start() {
  movement_ = GetComponent<PlayerMovement>();
  if (groundMask.value == 0) groundMask = sd::LayerMask::GetMask({"Foreground"});
  if (dangerMask.value == 0)
    dangerMask = sd::LayerMask::GetMask({"Enemy", "Enemies", "Enemy Objects", "Pit"});
}

void RunnerAutopilot::Update() {
  auto* input = sd::InputSystem::Current();
  if (!input) return;
  if (keyDown_) {  // a press lasts one frame
    input->Queue({sd::InputEventKind::KeyUp, "space"});
    keyDown_ = false;
    return;
  }
  if (cooldownFrames_ > 0) {
    --cooldownFrames_;
    return;
  }
  PlayerMovement* m = movement_.get();
  if (!m || !m->canMove || !m->rb) return;
  Vec2 feet = transform().position().xy();
  if (WantsJump(*m, feet, m->rb->velocity())) PressJump();
}

bool RunnerAutopilot::GroundBelow(Vec2 point, float depth) const {
  return Physics::Raycast(point, {0, -1}, depth, groundMask).collider != nullptr;
}

bool RunnerAutopilot::WantsJump(const PlayerMovement& m, Vec2 feet, Vec2 v) const {
  const float speed = v.x > 0.5f ? v.x : 0.5f;
  if (m.isGrounded) {
    // A gap just ahead (no ground even a few units below, so stepping down off a platform is
    // not one): jump at its edge.
    Vec2 ahead{feet.x + speed * lookAheadSeconds + 0.35f, feet.y + 0.5f};
    if (!GroundBelow(ahead, 8.0f)) return true;
    // A wall, a step or something dangerous in the way.
    float reach = speed * obstacleSeconds + 0.5f;
    if (Physics::Raycast({feet.x + 0.35f, feet.y + 0.25f}, {1, 0}, reach, groundMask).collider)
      return true;
    for (float h : {0.3f, 0.9f})
      if (Physics::Raycast({feet.x + 0.35f, feet.y + h}, {1, 0}, reach, dangerMask).collider)
        return true;
    return false;
  }
  // In the air and falling with nothing to land on ahead: use the extra jump.
  if (v.y < -1.0f && m.extraJumps > 0) {
    for (float t : {0.0f, 0.2f, 0.4f, 0.6f})
      if (GroundBelow({feet.x + speed * t, feet.y}, 5.0f)) return false;
    return true;
  }
  return false;
}

void RunnerAutopilot::PressJump() {
  sd::InputSystem::Current()->Queue({sd::InputEventKind::KeyDown, "space"});
  keyDown_ = true;
  cooldownFrames_ = 6;
  ++jumpsPressed_;
}

}  // namespace runner
