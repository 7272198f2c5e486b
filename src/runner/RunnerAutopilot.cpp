// The runner bot.
#include "runner/RunnerAutopilot.h"

#include "platform/core/Reflection.h"

#include "platform/core/Time.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBody.h"
#include "runner/AdManager.h"
#include "runner/PlayerMovement.h"

namespace runner {

using sd::Physics;
using sd::Vec2;

void RunnerAutopilot::Describe(sd::TypeInfo<RunnerAutopilot>& t) {
  t.Field("lookAheadSeconds", &RunnerAutopilot::lookAheadSeconds)
      .Field("obstacleSeconds", &RunnerAutopilot::obstacleSeconds)
      .Field("groundMask", &RunnerAutopilot::groundMask)
      .Field("dangerMask", &RunnerAutopilot::dangerMask)
      .Field("fireMask", &RunnerAutopilot::fireMask)
      .Field("chaserMask", &RunnerAutopilot::chaserMask);
}

void RunnerAutopilot::Start() {
  movement_ = GetComponent<PlayerMovement>();
  if (groundMask.value == 0) groundMask = sd::LayerMask::GetMask({"Foreground"});
  if (dangerMask.value == 0)
    dangerMask = sd::LayerMask::GetMask({"Enemy", "Enemies", "Enemy Objects", "Pit"});
  if (fireMask.value == 0) fireMask = sd::LayerMask::GetMask({"Enemy Fire"});
  if (chaserMask.value == 0) chaserMask = sd::LayerMask::GetMask({"Enemy"});
}

void RunnerAutopilot::Update() {
  // Offered a continue: take it, after a moment, as a player would.
  if (AdManager* ads = AdManager::Instance; ads && ads->isWaitingForConsent) {
    if ((offerWait_ += sd::Time::unscaledDeltaTime()) > 0.6f) ads->AcceptAd();
    return;
  }
  offerWait_ = 0;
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
  Vec2 v = m->rb->velocity();
  bool threat = ThreatComing(feet, v);  // also keeps the shots' positions up to date
  if (WantsJump(*m, feet, v) || (threat && (m->isGrounded || m->extraJumps > 0))) PressJump();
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

bool RunnerAutopilot::ThreatComing(Vec2 feet, Vec2 v) {
  const float dt = sd::Time::deltaTime();
  Vec2 body{feet.x, feet.y + 0.6f};
  bool coming = false;
  std::unordered_map<const void*, Vec2> seen;
  for (sd::Collider* c : Physics::OverlapCircleAll(body + Vec2{3, 2}, 10, fireMask)) {
    Vec2 p = c->bounds().center();
    seen[c] = p;
    auto last = lastShotPositions_.find(c);
    if (last == lastShotPositions_.end() || dt <= 0) continue;
    Vec2 shotV = (p - last->second) / dt;
    // Closest approach over the next half second, both moving as now.
    for (float t = 0.1f; t <= 0.5f; t += 0.05f) {
      Vec2 gap = (p + shotV * t) - (body + v * t);
      if (gap.SqrLength() < 1.4f * 1.4f) coming = true;
    }
  }
  lastShotPositions_ = std::move(seen);
  // Something big right behind the character: get off the ground.
  if (Physics::OverlapCircle({feet.x - 1.6f, feet.y + 0.8f}, 1.4f, chaserMask)) coming = true;
  return coming;
}

void RunnerAutopilot::PressJump() {
  sd::InputSystem::Current()->Queue({sd::InputEventKind::KeyDown, "space"});
  keyDown_ = true;
  cooldownFrames_ = 6;
  ++jumpsPressed_;
}

}  // namespace runner
