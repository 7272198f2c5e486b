// The runner bot.
#include "runner/RunnerAutopilot.h"

#include <algorithm>
#include <utility>
#include <vector>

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

namespace {

constexpr float kReplanDistance = 2.5f;  // world units run before the plan is made again
constexpr int kPlanSteps = 60;           // physics steps ahead within which a press is planned
constexpr float kMoverMargin = 0.3f;     // room kept from a moving danger, world units
constexpr float kTrackHeight = 30;       // world units of track read above and below
constexpr float kChargeSpeedMargin = 4;  // faster than the character by this much: a charge
constexpr float kChargeLookBehind = 8;   // world units behind the character watched for charges
constexpr float kChargeBelowWidth = 5;   // world units around and behind watched in the air
constexpr float kMinBodyHeight = 1.2f;   // the body watched for shots is at least this tall
constexpr float kShotReach = 0.8f;       // a shot passing this near the body's middle is coming
constexpr int kRoomSteps = 8;            // physics steps of room wanted before each later press
// The plans tried in turn: (room before each later press, double jump allowed).
constexpr std::pair<int, bool> kPlanChoices[] = {
    {kRoomSteps, false}, {0, false}, {kRoomSteps, true}, {0, true}};

}  // namespace

void RunnerAutopilot::Describe(sd::TypeInfo<RunnerAutopilot>& t) {
  t.Field("lookAheadDistance", &RunnerAutopilot::lookAheadDistance)
      .Field("groundMask", &RunnerAutopilot::groundMask)
      .Field("dangerMask", &RunnerAutopilot::dangerMask)
      .Field("fireMask", &RunnerAutopilot::fireMask);
}

void RunnerAutopilot::Start() {
  movement_ = GetComponent<PlayerMovement>();
  if (groundMask.value == 0) groundMask = sd::LayerMask::GetMask({"Foreground"});
  if (dangerMask.value == 0)
    dangerMask = sd::LayerMask::GetMask({"Enemy", "Enemies", "Enemy Objects", "Pit"});
  if (fireMask.value == 0) fireMask = sd::LayerMask::GetMask({"Enemy Fire"});
}

void RunnerAutopilot::Update() {
  // Offered a continue: take it, after a moment, as a player would.
  if (AdManager* ads = AdManager::Instance; ads && ads->isWaitingForConsent) {
    if ((offerWait_ += sd::Time::unscaledDeltaTime()) > 0.6f) ads->AcceptAd();
    planned_ = false;
    replanNow_ = true;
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
  if (!m || !m->canMove || !m->enabled() || !m->rb) return;
  const Vec2 feet = transform().position().xy();
  // A shot or a charge on its way changes the way ahead: plan again at once.
  if (ThreatComing(feet, m->rb->velocity()) || ChargeBelow(*m, feet)) replanNow_ = true;
  bool press = PressDue(*m, feet);
  // A charge from behind: jump over it, and at the top of that jump stay up with the jump in
  // the air while it is still below, where those jumps are safe.
  const bool overCharge = !m->isGrounded && m->rb->velocity().y <= 0 && ChargeBelow(*m, feet);
  if (!press && (m->isGrounded || m->extraJumps > 0) && (ChargeArriving(*m, feet) || overCharge)) {
    JumpPlanner planner = Planner(*m, feet);
    press = planner.PressKeepsSafe(StateOf(*m, feet));
    planner.IgnoreMovers(true);  // a heart to lose ahead is better than one lost now
    press = press || planner.PressKeepsSafe(StateOf(*m, feet));
  }
  if (press) {
    plannedAtX_ = feet.x - kReplanDistance;  // the way on is planned afresh
    PressJump();
  }
}

JumpPlanner::State RunnerAutopilot::StateOf(const PlayerMovement& m, Vec2 feet) const {
  JumpPlanner::State s;
  s.feet = feet;
  s.vy = m.rb->velocity().y;
  s.grounded = m.isGrounded;
  s.airJump = m.isGrounded || m.extraJumps > 0;
  return s;
}

JumpPlanner RunnerAutopilot::Planner(const PlayerMovement& m, Vec2 feet) const {
  JumpPlanner::Body body;
  body.step = sd::Time::fixedDeltaTime();
  body.runSpeed = m.moveSpeed * body.step;
  body.jumpSpeed = m.jumpSpeed;
  body.gravity = -Physics::gravity().y * m.rb->gravityScale();
  body.airJumpAfterJump = m.extraJumpsValue >= 1;
  const Vec2 outline = Outline(feet);
  if (outline.x > 0) body.halfWidth = outline.x;
  if (outline.y > 0) body.height = outline.y;
  // The track ahead: ground and platforms, and the dangers where they are or are going.
  std::vector<JumpPlanner::Box> track;
  const sd::LayerMask mask{groundMask.value | dangerMask.value | fireMask.value};
  const Vec2 centre{feet.x + lookAheadDistance / 2, feet.y};
  for (sd::Collider* c :
       Physics::OverlapBoxAll(centre, {lookAheadDistance + 8, kTrackHeight}, 0, mask)) {
    if (c->isTrigger() || &c->gameObject() == &gameObject()) continue;
    const sd::Rect r = c->bounds();
    const int layer = c->gameObject().layer;
    const bool shot = fireMask.Contains(layer);
    const bool deadly = shot || dangerMask.Contains(layer);
    const sd::PhysicsBody* mover = deadly ? c->attachedBody() : nullptr;
    JumpPlanner::Box box{{r.x, r.y}, {r.x + r.width, r.y + r.height}, deadly};
    if (shot) {
      // Shots are moved by their position; their speed is what the last frames showed.
      const auto known = shotVelocities_.find(c);
      box.velocity = known != shotVelocities_.end() ? known->second : Vec2{};
    } else if (mover) {
      box.velocity = mover->velocity();
    }
    // From behind only a charge counts (a chaser keeping its place behind comes no nearer).
    if (deadly && r.x + r.width < feet.x &&
        (shot || box.velocity.x - body.runSpeed < kChargeSpeedMargin))
      continue;
    if (mover || shot) {
      // A little room for a change of course.
      box.min = box.min - Vec2{kMoverMargin, kMoverMargin / 2};
      box.max = box.max + Vec2{kMoverMargin, kMoverMargin / 2};
    }
    track.push_back(box);
  }
  // The way is planned to the end of what is built yet; the next segment comes in time.
  float end = feet.x + lookAheadDistance;
  float built = feet.x;
  for (const JumpPlanner::Box& b : track)
    if (!b.deadly) built = std::max(built, b.max.x);
  end = std::min(end, built - body.halfWidth);
  return JumpPlanner(body, std::move(track), end, lookAheadDistance);
}

Vec2 RunnerAutopilot::Outline(Vec2 feet) const {
  std::vector<sd::Collider*> own;
  gameObject().GetComponents<sd::Collider>(own);
  Vec2 outline{0, 0};
  for (const sd::Collider* c : own) {
    if (c->isTrigger() || !c->enabled()) continue;
    const sd::Rect r = c->bounds();
    outline.x = std::max({outline.x, feet.x - r.x, r.x + r.width - feet.x});
    outline.y = std::max(outline.y, r.y + r.height - feet.y);
  }
  return outline;
}

bool RunnerAutopilot::PressDue(const PlayerMovement& m, Vec2 feet) {
  if (!m.isGrounded && m.extraJumps <= 0) {
    planned_ = false;
    plannedAtX_ = feet.x - kReplanDistance;  // plan afresh on landing
    return false;
  }
  // The press reaches the character in the next frame: press a frame's run early.
  const float frameRun = m.moveSpeed * sd::Time::fixedDeltaTime() * sd::Time::unscaledDeltaTime() *
                         sd::Time::timeScale();
  if (planned_ && feet.x + frameRun >= pressX_) {
    planned_ = false;
    return true;
  }
  // Planned afresh every few units, at once after a move back (a new level part) and when the
  // character is let go after a hold.
  const bool fresh = replanNow_ || m.rb->simulated() != wasSimulated_;
  wasSimulated_ = m.rb->simulated();
  if (!fresh && feet.x >= plannedAtX_ && feet.x - plannedAtX_ < kReplanDistance) return false;
  if (!fresh && planned_ && pressX_ - feet.x < kReplanDistance) return false;  // due soon
  replanNow_ = !m.rb->simulated();
  plannedAtX_ = feet.x;
  JumpPlanner planner = Planner(m, feet);
  const JumpPlanner::State state = StateOf(m, feet);
  // A single jump that leaves room for each later press, or else a tighter way, or one that
  // needs the jump in the air; with no way past every danger, one that at worst costs a heart.
  int step = -1;
  bool safe = false;
  for (const auto& [room, doubleJump] : kPlanChoices) {
    step = planner.BestPress(state, kPlanSteps, room, &safe, doubleJump);
    if (safe) break;
  }
  if (!safe) {
    // No way past every danger: one past what stands still (a moving enemy costs a heart, a pit
    // the run), taking the press that dodges longest when that one is safe from the rest too.
    const int dodge = step;
    planner.IgnoreMovers(true);
    for (const auto& [room, doubleJump] : kPlanChoices) {
      step = planner.BestPress(state, kPlanSteps, room, &safe, doubleJump);
      if (safe) break;
    }
    if (safe && step < 0 && dodge == 0 && planner.PressKeepsSafe(state)) step = 0;
  }
  planned_ = step >= 0;
  pressX_ = feet.x + static_cast<float>(step) * m.moveSpeed * sd::Time::fixedDeltaTime() *
                         sd::Time::fixedDeltaTime();
  if (planned_ && step == 0) {
    planned_ = false;
    return true;
  }
  return false;
}

bool RunnerAutopilot::ChargeArriving(const PlayerMovement& m, Vec2 feet) const {
  const float runSpeed = m.moveSpeed * sd::Time::fixedDeltaTime();
  for (sd::Collider* c : Physics::OverlapBoxAll({feet.x - kChargeLookBehind / 2, feet.y + 1},
                                                {kChargeLookBehind, 4}, 0, dangerMask)) {
    const sd::PhysicsBody* mover = c->attachedBody();
    const float closing = mover ? mover->velocity().x - runSpeed : 0;
    if (closing < kChargeSpeedMargin) continue;
    const sd::Rect r = c->bounds();
    const float gap = feet.x - Outline(feet).x - (r.x + r.width);
    // Timed so that the character is at its highest when the charge arrives.
    if (gap / closing <= m.jumpSpeed / (-Physics::gravity().y * m.rb->gravityScale())) return true;
  }
  return false;
}

bool RunnerAutopilot::ChargeBelow(const PlayerMovement& m, Vec2 feet) const {
  const float runSpeed = m.moveSpeed * sd::Time::fixedDeltaTime();
  for (sd::Collider* c :
       Physics::OverlapBoxAll({feet.x - 1, feet.y - 1}, {kChargeBelowWidth, 4}, 0, dangerMask)) {
    const sd::PhysicsBody* mover = c->attachedBody();
    // Keeping up with the character (a chaser after its charge), not a walker.
    if (mover && mover->velocity().x > runSpeed - kChargeSpeedMargin) return true;
  }
  return false;
}

bool RunnerAutopilot::ThreatComing(Vec2 feet, Vec2 v) {
  const float dt = sd::Time::deltaTime();
  const float height = std::max(Outline(feet).y, kMinBodyHeight);
  const Vec2 body{feet.x, feet.y + height / 2};
  const float reach = height / 2 + kShotReach;
  bool coming = false;
  std::unordered_map<const void*, Vec2> seen;
  std::unordered_map<const void*, Vec2> velocities;
  for (sd::Collider* c : Physics::OverlapCircleAll(body + Vec2{3, 2}, 10, fireMask)) {
    Vec2 p = c->bounds().center();
    seen[c] = p;
    auto last = lastShotPositions_.find(c);
    if (last == lastShotPositions_.end() || dt <= 0) continue;
    Vec2 shotV = (p - last->second) / dt;
    velocities[c] = shotV;
    // Closest approach over the next half second, both moving as now.
    for (float t = 0.1f; t <= 0.5f; t += 0.05f) {
      Vec2 gap = (p + shotV * t) - (body + v * t);
      if (gap.SqrLength() < reach * reach) coming = true;
    }
  }
  lastShotPositions_ = std::move(seen);
  shotVelocities_ = std::move(velocities);
  return coming;
}

void RunnerAutopilot::PressJump() {
  sd::InputSystem::Current()->Queue({sd::InputEventKind::KeyDown, "space"});
  keyDown_ = true;
  cooldownFrames_ = 6;
  ++jumpsPressed_;
}

}  // namespace runner
