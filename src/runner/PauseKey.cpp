// The pause key.
#include "runner/PauseKey.h"

#include "platform/core/Reflection.h"

#include "platform/input/Input.h"
#include "runner/PauseButton.h"
#include "runner/PauseScreen.h"

namespace runner {

// Sends an Escape press to whichever of the pause button and the pause panel is active in the
// hierarchy, asking the button first. It keeps no state of its own, so their visibility alone
// decides.
void PauseKey::Describe(sd::TypeInfo<PauseKey>& t) {
  t.Field("pauseButton", &PauseKey::pauseButton);
  t.Field("pauseScreen", &PauseKey::pauseScreen);
}

void PauseKey::Update() {
  if (!sd::Input::GetKeyDown("escape")) return;
  PauseButton* button = pauseButton.get();
  PauseScreen* screen = pauseScreen.get();
  if (button && button->gameObject().activeInHierarchy())
    button->Pause();
  else if (screen && screen->gameObject().activeInHierarchy())
    screen->ContinueButton();
}

}  // namespace runner
