// Pauses the run when the window loses focus (or the app goes to the background on a phone),
// through the pause button's own flow, and keeps the sound muted until the player continues.
// Sits on the pause button's object.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"

namespace runner {

class PauseOnFocusLoss : public sd::Behaviour {
 public:
  static void Describe(sd::TypeInfo<PauseOnFocusLoss>& t);
  void Update() override;
  void OnEnable() override;

 private:
  bool wasFocused_ = true;
  bool mutedByUs_ = false;
};

}  // namespace runner
