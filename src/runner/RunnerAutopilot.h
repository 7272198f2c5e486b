// A bot that plays the runner for headless runs, benchmarks and demos (--autoplay): it reads the
// track ahead from the physics world (ground, platforms, pits, obstacles and enemies, moving ones
// where their speed takes them) and works out with the character's own jump model where to press
// so that the way ahead stays safe, pressing in the middle of the safe stretch; it jumps out of
// the way of shots and chasers when that jump is safe too, and takes the continue offer after a
// hit. It plays through the real input path, so a bot run exercises the same code as a
// player's.
#pragma once

#include <unordered_map>

#include "platform/core/Behaviour.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfoFwd.h"
#include "runner/JumpPlanner.h"

namespace runner {

class PlayerMovement;

class RunnerAutopilot : public sd::Behaviour {
 public:
  float lookAheadDistance = 30;  // world units of track ahead that the plan covers
  sd::LayerMask groundMask;      // what counts as ground (default: "Foreground")
  sd::LayerMask dangerMask;      // what to jump over (default: the enemy and pit layers)
  sd::LayerMask fireMask;        // shots to jump out of the way of (default: "Enemy Fire")

  int jumpsPressed() const { return jumpsPressed_; }
  static void Describe(sd::TypeInfo<RunnerAutopilot>& t);

  void Start() override;
  void Update() override;

 private:
  // The jump model and the track ahead as the physics world holds them now.
  JumpPlanner Planner(const PlayerMovement& movement, sd::Vec2 feet) const;
  // The character's outline around its feet, from its own solid colliders: half its width and
  // the height of its top (zero without colliders).
  sd::Vec2 Outline(sd::Vec2 feet) const;
  JumpPlanner::State StateOf(const PlayerMovement& movement, sd::Vec2 feet) const;
  // Decides whether to press this frame: a planned press that is due, or a new plan.
  bool PressDue(const PlayerMovement& movement, sd::Vec2 feet);
  // Something charging at the character from behind, due about when a jump now is highest.
  bool ChargeArriving(const PlayerMovement& movement, sd::Vec2 feet) const;
  // A charger under or just behind the character in the air.
  bool ChargeBelow(const PlayerMovement& movement, sd::Vec2 feet) const;
  // A shot on its way to where the character will be.
  bool ThreatComing(sd::Vec2 feet, sd::Vec2 velocity);
  void PressJump();

  sd::Ref<PlayerMovement> movement_;
  std::unordered_map<const void*, sd::Vec2> lastShotPositions_;
  std::unordered_map<const void*, sd::Vec2> shotVelocities_;  // world units per scaled second
  bool keyDown_ = false;
  int cooldownFrames_ = 0;
  int jumpsPressed_ = 0;
  bool planned_ = false;  // a press is planned at pressX_
  float pressX_ = 0;
  float plannedAtX_ = 0;    // where the last plan was made (a new one is made further on)
  bool replanNow_ = false;  // plan again at the next chance (after a hold)
  bool wasSimulated_ = true;
  float offerWait_ = 0;  // unscaled seconds the continue offer has been open
};

}  // namespace runner
