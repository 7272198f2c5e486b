// The runner character's jumps worked out ahead.
#include "runner/JumpPlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace runner {

namespace {

constexpr float kEpsilon = 1e-3f;
// How far the feet may sink into the ground and still stand on it (the physics keeps resting
// bodies a little inside what carries them).
constexpr float kStandTolerance = 0.05f;
constexpr float kFallDepth = 4;     // this far below the lowest box the character is lost
constexpr int kMaxRunSteps = 4000;  // a stretch longer than this many steps is not searched
constexpr int kMaxDepth = 64;       // jumps in a row searched
constexpr float kNoPress = -99;     // slack reported when no press clears a danger at all

}  // namespace

JumpPlanner::JumpPlanner(Body body, std::vector<Box> track, float endX, float viewAhead)
    : body_(body), track_(std::move(track)), endX_(endX), viewAhead_(viewAhead) {
  lowest_ = std::numeric_limits<float>::max();
  for (const Box& b : track_) lowest_ = std::min(lowest_, b.min.y);
  if (track_.empty()) lowest_ = 0;
}

// A mover's offset after `step` more steps: steady, or a walker's patrol (left first, turning at
// the ends).
sd::Vec2 JumpPlanner::MoveOffset(const Box& box, int step) const {
  const float time = body_.step * static_cast<float>(step);
  const sd::Vec2 drift = box.velocity * time;
  if (box.patrol <= 0 || box.speed <= 0) return drift;
  const float travelled = box.phase + box.speed * time;
  const float lap = 4 * box.patrol;
  const float t = std::fmod(travelled, lap);
  // 0 → -patrol → +patrol → 0 over one lap.
  float x = 0;
  if (t < box.patrol)
    x = -t;
  else if (t < 3 * box.patrol)
    x = -box.patrol + (t - box.patrol);
  else
    x = box.patrol - (t - 3 * box.patrol);
  return drift + sd::Vec2{x, 0};
}

bool JumpPlanner::Overlaps(const Box& box, sd::Vec2 feet, int step) const {
  const sd::Vec2 shift = MoveOffset(box, step);
  return feet.x + body_.halfWidth > box.min.x + shift.x &&
         feet.x - body_.halfWidth < box.max.x + shift.x &&
         feet.y + body_.height > box.min.y + shift.y && feet.y < box.max.y + shift.y;
}

bool JumpPlanner::InDanger(const State& s) const {
  for (const Box& b : track_) {
    const bool moves = b.patrol > 0 || b.velocity.x != 0 || b.velocity.y != 0;
    if (b.deadly && !(ignoreMovers_ && moves) && Overlaps(b, s.feet, s.step)) return true;
  }
  return s.feet.y < lowest_ - kFallDepth;
}

bool JumpPlanner::Advance(State& s, bool press) const {
  if (s.grounded) s.airJump = true;  // on the ground the jumps are given back
  if (press && (s.grounded || s.airJump)) {
    s.airJump = s.grounded ? body_.airJumpAfterJump : false;
    s.grounded = false;
    s.vy = body_.jumpSpeed;
  }
  const float dt = body_.step;
  // Forward: a wall in the way stops the character where it touches.
  float x = s.feet.x + body_.runSpeed * dt;
  bool blocked = false;
  for (const Box& b : track_) {
    if (b.deadly) continue;
    const bool level =
        s.feet.y < b.max.y - kEpsilon && s.feet.y + body_.height > b.min.y + kEpsilon;
    if (level && x + body_.halfWidth > b.min.x &&
        s.feet.x + body_.halfWidth <= b.min.x + kEpsilon) {
      x = b.min.x - body_.halfWidth - kEpsilon;
      blocked = true;
    }
  }
  s.feet.x = x;
  if (s.grounded) {
    bool supported = false;
    for (const Box& b : track_)
      if (!b.deadly && x >= b.min.x && x <= b.max.x &&
          std::fabs(b.max.y - s.feet.y) < kStandTolerance)
        supported = true;
    if (!supported) s.grounded = false;  // ran off an edge: the jump in the air is kept
  }
  if (!s.grounded) {
    s.vy -= body_.gravity * dt;
    float y = s.feet.y + s.vy * dt;
    for (const Box& b : track_) {
      if (b.deadly) continue;
      const bool over = x >= b.min.x && x <= b.max.x;
      const bool across = x + body_.halfWidth > b.min.x && x - body_.halfWidth < b.max.x;
      if (s.vy <= 0 && over && s.feet.y >= b.max.y - kStandTolerance && y <= b.max.y) {
        y = b.max.y;  // landed
        s.vy = 0;
        s.grounded = true;
        s.airJump = true;
      } else if (s.vy > 0 && across && s.feet.y + body_.height <= b.min.y + kEpsilon &&
                 y + body_.height > b.min.y) {
        y = b.min.y - body_.height;  // head against the underside
        s.vy = 0;
      }
    }
    s.feet.y = y;
  }
  ++s.step;
  if (InDanger(s)) return false;
  return !(blocked && s.grounded);
}

long long JumpPlanner::Key(const State& s) const {
  const auto qx = static_cast<long long>(std::lround(s.feet.x * 100));
  const auto qy = static_cast<long long>(std::lround(s.feet.y * 100));
  const auto qv = static_cast<long long>(std::lround(s.vy * 10));
  return ((qx * 100003 + qy) * 1009 + qv) * 4 + (s.grounded ? 2 : 0) + (s.airJump ? 1 : 0);
}

JumpPlanner::Verdict JumpPlanner::Solve(const State& state, int reactionSteps) {
  if (reactionSteps != memoReaction_) {
    memo_.clear();
    memoReaction_ = reactionSteps;
  }
  return SolveFrom(state, reactionSteps, 0);
}

JumpPlanner::Verdict JumpPlanner::SolveFrom(const State& start, int reactionSteps, int depth) {
  const long long key = Key(start);
  if (auto it = memo_.find(key); it != memo_.end()) return it->second;
  // The way with no press, until the end or the first danger.
  std::vector<State> path{start};
  State run = start;
  for (int i = 0; i < kMaxRunSteps; ++i) {
    if (ReachesEnd(run)) return memo_[key] = {true, 0, 0};
    if (!Advance(run, false)) break;
    path.push_back(run);
  }
  const int danger = static_cast<int>(path.size());  // the step at which it would be lost
  // Where the danger strikes: the point where the character leaves the ground for good (the
  // edge of a gap), or where it is hit or stopped.
  float dangerX = run.feet.x;
  for (const State& s : path)
    if (s.grounded) dangerX = s.feet.x;
  // The danger is known once the point where it strikes is in view.
  int known = 0;
  while (known < danger - 1 && path[known].feet.x + viewAhead_ < dangerX) ++known;
  Verdict failure{false, dangerX, kNoPress};
  if (depth < kMaxDepth) {
    for (int k = danger - 1; k >= 0; --k) {
      State s = path[k];
      if (!s.grounded && !s.airJump) continue;
      if (!Advance(s, true)) continue;
      // From the take-off on, with the jump in the air still to be had.
      const Verdict after = SolveFrom(s, reactionSteps, depth + 1);
      if (!after.passable) {
        if (failure.slack == kNoPress) failure = after;
        continue;
      }
      const int room = k - (known + reactionSteps);
      if (room >= 0) return memo_[key] = {true, 0, 0};
      failure = {false, dangerX, static_cast<float>(room) * body_.step};
      break;  // earlier presses only have less room
    }
  }
  return memo_[key] = failure;
}

bool JumpPlanner::PressKeepsSafe(const State& state, int reactionSteps, bool doubleJump) {
  if (memoReaction_ != reactionSteps) {
    memo_.clear();
    memoReaction_ = reactionSteps;
  }
  State s = state;
  if (!(s.grounded || s.airJump) || !Advance(s, true)) return false;
  if (!doubleJump) s.airJump = false;
  return SolveFrom(s, reactionSteps, 1).passable;
}

int JumpPlanner::BestPress(const State& state, int horizon, int reactionSteps, bool* safe,
                           bool doubleJump) {
  if (safe) *safe = true;
  std::vector<State> path{state};
  State run = state;
  for (int i = 0; i < horizon; ++i) {
    if (ReachesEnd(run)) return -1;
    if (!Advance(run, false)) break;
    path.push_back(run);
  }
  const int danger = static_cast<int>(path.size());
  if (danger > horizon) return -1;
  // The presses that start a safe way; the middle of the longest run of them.
  int bestFirst = -1, bestLength = 0, runFirst = -1;
  for (int k = 0; k <= danger; ++k) {
    // From the ground, the press comes before the edge (not in the fall past it).
    const bool fine = k < danger && (path[k].grounded || !state.grounded) &&
                      PressKeepsSafe(path[k], reactionSteps, doubleJump);
    if (fine && runFirst < 0) runFirst = k;
    if (!fine && runFirst >= 0) {
      if (k - runFirst >= bestLength) {
        bestLength = k - runFirst;
        bestFirst = runFirst;
      }
      runFirst = -1;
    }
  }
  if (bestFirst >= 0) return bestFirst + bestLength / 2;
  // No safe way: the press after which the character keeps going longest, counting only what
  // stands still (a moving enemy costs a heart, a pit the run).
  if (safe) *safe = false;
  int best = 0, longest = -1;
  const bool ignoring = ignoreMovers_;
  ignoreMovers_ = true;
  for (int k = 0; k < danger; ++k) {
    State s = path[k];
    if (!(s.grounded || s.airJump) || (state.grounded && !s.grounded)) continue;
    int survived = 0;
    for (bool press = true; survived < kMaxRunSteps && Advance(s, press); press = false) ++survived;
    if (survived > longest) {
      longest = survived;
      best = k;
    }
  }
  ignoreMovers_ = ignoring;
  return best;
}

void JumpPlanner::IgnoreMovers(bool ignore) {
  if (ignore == ignoreMovers_) return;
  ignoreMovers_ = ignore;
  memo_.clear();
}

}  // namespace runner
