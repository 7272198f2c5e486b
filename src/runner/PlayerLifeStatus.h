// What run-wide services read of the runner character's life. The character's health component
// implements it; the difficulty ramp halts while it reports the character dead, and the pause
// leaves a held or dead character where it is.
#pragma once

namespace runner {

class PlayerLifeStatus {
 public:
  virtual ~PlayerLifeStatus() = default;
  // True from death until a revival ends.
  virtual bool ReportsDead() const = 0;
  // True while the continue offer holds the character in place (its answer lets go).
  virtual bool ReportsHeld() const { return false; }

  // The life of the scene object tagged "Player"; null when there is none.
  static const PlayerLifeStatus* OfCharacter();
  // Whether the character is dead (false without a character or without a health component).
  static bool CharacterDead();
};

}  // namespace runner
