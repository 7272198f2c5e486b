// Pauses the run when the window loses focus (or the app goes to the background on a phone),
// through the pause button's own flow, and keeps the sound muted until the player continues
// (until the pause button shows again). Sits on an object that stays active while paused.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace runner {

class PauseButton;

class PauseOnFocusLoss : public sd::Behaviour {
 public:
  sd::Ref<PauseButton> pauseButton;  // the run's pause button; set in the scene

  static void Describe(sd::TypeInfo<PauseOnFocusLoss>& t);
  void Update() override;

 private:
  bool wasFocused_ = true;
  bool mutedByUs_ = false;
};

}  // namespace runner
