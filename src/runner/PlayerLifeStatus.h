// What run-wide services read of the runner character's life. The character's health component
// implements it; the difficulty ramp halts while it reports the character dead.
#pragma once

namespace runner {

class PlayerLifeStatus {
 public:
  virtual ~PlayerLifeStatus() = default;
  // True from death until a revival ends.
  virtual bool ReportsDead() const = 0;
};

}  // namespace runner
