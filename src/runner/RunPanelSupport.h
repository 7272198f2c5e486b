// Small lookups the run panels share: the button sound, the character's movement, the run's
// tallies and the scene loads that leave the run. Each logs a warning when its partner is missing
// and lets the caller go on.
#pragma once

#include "platform/ui/Text.h"

namespace runner {

class Collect;
class PlayerMovement;

class RunPanelSupport {
 public:
  static void PlayButtonSound();
  // The PlayerMovement of the object tagged "Player", or null (logged).
  static PlayerMovement* CharacterMovement(const char* who);
  // The run's collector, or null (logged).
  static Collect* Tallies(const char* who);
  static void ShowNumber(const sd::Ref<sd::Text>& text, int value);
  // Leaving the run: the title scene by name, or the active scene again by its build index.
  static void LoadTitleScene();
  static void ReloadActiveScene();
};

}  // namespace runner
