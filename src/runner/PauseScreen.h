// The pause panel. Each time it is shown it fades in at the current time scale; once opaque the
// difficulty ramp keeps the time scale in force and time stops (scale 0). Continue fades the panel
// out (time scale 1 first) and gives the kept time scale, the character, the music and the pause
// button back. Restart and Menu fade the transition overlay in (time scale 1 first, so they work
// while time is stopped) and reload the active scene or load the title scene.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/ui/CanvasGroup.h"

namespace runner {

class PauseScreen : public sd::Behaviour {
 public:
  sd::Ref<sd::CanvasGroup> transitionCanvasGroup;  // overlay faded in before Restart and Menu
  float transitionTime = 0.5f;                     // seconds for a full fade (0 to 1 or back)
  sd::Ref<sd::SceneObject> pauseButton;            // shown again on Continue

  void ContinueButton();
  void RestartButton();
  void MenuButton();

  static void Describe(sd::TypeInfo<PauseScreen>& t);

  void OnEnable() override;

 private:
  static void StopTime();
  void Resume();
  void LeaveAfterFade(void (*load)());
};

}  // namespace runner
