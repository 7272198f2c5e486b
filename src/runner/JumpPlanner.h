// The runner character's jumps worked out ahead: a step-by-step model of its run, jump and fall
// (the numbers of PlayerMovement and of its body: run speed, jump speed, gravity, physics step,
// collider outline) over a stretch of track given as boxes of solid ground and of danger, some of
// them moving to and fro. It finds the presses that carry the character to the end of the
// stretch, each one coming at least a given reaction time after what calls for it is known (the
// danger comes into view, or the character is back on the ground to jump again). The bot plays by
// it, and the track templates are checked with it for fairness.
// Depends on: platform core math only.
#pragma once

#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"

namespace runner {

class JumpPlanner {
 public:
  // A box of the track. A danger may move: at a steady `velocity` (units per scaled second), or
  // patrolling at `speed` between its start and `patrol` units either side, turning at the ends,
  // as a walking enemy does; `phase` is how far (units) it has gone since it started, going left
  // first.
  struct Box {
    sd::Vec2 min, max;
    bool deadly = false;
    float patrol = 0;
    float speed = 0;
    float phase = 0;
    sd::Vec2 velocity;
  };
  // The character as the physics moves it.
  struct Body {
    float runSpeed = 9;      // units per scaled second
    float jumpSpeed = 14;    // upward speed of a jump
    float gravity = 29.43f;  // downward acceleration, units per scaled second squared
    float halfWidth = 0.3f;  // half the width of the collider outline
    float height = 1.15f;    // top of the outline above the feet point
    float step = 0.02f;      // physics step, scaled seconds
    // A jump in the air after a jump from the ground. The controller's ground test in the step
    // that takes off still finds the ground and gives the extra jump back, so one extra jump
    // (extraJumpsValue 1 or more) makes a double jump.
    bool airJumpAfterJump = true;
  };
  struct State {
    sd::Vec2 feet;
    float vy = 0;
    bool grounded = true;
    bool airJump = false;  // a jump in the air is still to be had
    int step = 0;          // steps since the plan began (moves the patrolling dangers)
  };
  // The outcome of a search from a state: whether the end is reached, and if not, where the
  // first danger without a fair press lies and by how much the latest press that clears it
  // falls short of the reaction time (seconds of scaled time, negative: short).
  struct Verdict {
    bool passable = false;
    float failX = 0;
    float slack = 0;
  };

  JumpPlanner(Body body, std::vector<Box> track, float endX, float viewAhead);

  // The character from `state`, with each needed press at least reactionSteps physics steps
  // after the danger it answers is in view and the character could jump.
  Verdict Solve(const State& state, int reactionSteps);
  // The presses (steps from now) that start a safe way to the end: the step to press at that
  // leaves the most room either side, or -1 when no press is needed before `horizon` steps.
  // With no safe way, the press that keeps the character going longest.
  // Each later press of that way has at least reactionSteps of room; `safe` (optional) tells
  // whether such a way was found. With doubleJump false the jump pressed must do without the
  // jump in the air.
  int BestPress(const State& state, int horizon, int reactionSteps, bool* safe = nullptr,
                bool doubleJump = true);
  // Leaves out the moving dangers (an enemy that costs a heart) when no way avoids them all.
  void IgnoreMovers(bool ignore);
  // Whether a press now, from `state`, still leaves a safe way to the end.
  bool PressKeepsSafe(const State& state, int reactionSteps = 0, bool doubleJump = true);

  // One physics step of the character; a press at this step jumps if it can. False when the
  // character is dead (a danger, or far below the track) or stuck against a wall.
  bool Advance(State& s, bool press) const;

 private:
  bool Overlaps(const Box& box, sd::Vec2 feet, int step) const;
  sd::Vec2 MoveOffset(const Box& box, int step) const;
  bool InDanger(const State& s) const;
  bool ReachesEnd(const State& s) const { return s.feet.x >= endX_ && s.grounded; }
  Verdict SolveFrom(const State& s, int reactionSteps, int depth);
  long long Key(const State& s) const;

  Body body_;
  std::vector<Box> track_;
  float endX_;
  float viewAhead_;
  float lowest_ = 0;
  std::unordered_map<long long, Verdict> memo_;
  int memoReaction_ = -1;
  bool ignoreMovers_ = false;  // while weighing ways that are all unsafe
};

}  // namespace runner
