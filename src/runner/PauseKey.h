// Escape (a pad's Start and a phone's Back arrive as Escape too) pauses the run through the pause
// button's own flow, and continues it from the pause panel. Other panels (the continue offer, the
// win and lose panels) keep the key to themselves: it does nothing while they are up. Sits on an
// object that stays active while paused.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace runner {

class PauseButton;
class PauseScreen;

class PauseKey : public sd::Behaviour {
 public:
  sd::Ref<PauseButton> pauseButton;  // set in the scene
  sd::Ref<PauseScreen> pauseScreen;  // set in the scene

  static void Describe(sd::TypeInfo<PauseKey>& t);
  void Update() override;
};

}  // namespace runner
