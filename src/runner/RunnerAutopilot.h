// A bot that plays the runner for headless runs, benchmarks and demos (--autoplay): it probes the
// track ahead with ray casts and presses the jump key before gaps, walls and enemies, and jumps
// again in the air when no ground lies below its landing, dodges shots and chasers, and takes
// the continue offer after a hit. It plays through the real input path,
// so a bot run exercises the same code as a player's.
#pragma once

#include <unordered_map>

#include "platform/core/Behaviour.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfoFwd.h"

namespace runner {

class PlayerMovement;

class RunnerAutopilot : public sd::Behaviour {
 public:
  float lookAheadSeconds = 0.12f;  // how far ahead (in travel time) a gap is looked for
  float obstacleSeconds = 0.3f;    // how far ahead (in travel time) walls and enemies are seen
  sd::LayerMask groundMask;        // what counts as ground (default: "Foreground")
  sd::LayerMask dangerMask;        // what to jump over (default: the enemy and pit layers)
  sd::LayerMask fireMask;          // shots to jump out of the way of (default: "Enemy Fire")
  sd::LayerMask chaserMask;        // what may come from behind (default: "Enemy")

  int jumpsPressed() const { return jumpsPressed_; }
  static void Describe(sd::TypeInfo<RunnerAutopilot>& t);

  void Start() override;
  void Update() override;

 private:
  bool WantsJump(const PlayerMovement& movement, sd::Vec2 feet, sd::Vec2 velocity) const;
  bool GroundBelow(sd::Vec2 point, float depth) const;
  // A shot on its way to where the character will be, or a chaser right behind it.
  bool ThreatComing(sd::Vec2 feet, sd::Vec2 velocity);
  void PressJump();

  sd::Ref<PlayerMovement> movement_;
  std::unordered_map<const void*, sd::Vec2> lastShotPositions_;
  bool keyDown_ = false;
  int cooldownFrames_ = 0;
  int jumpsPressed_ = 0;
  float offerWait_ = 0;  // unscaled seconds the continue offer has been open
};

}  // namespace runner
