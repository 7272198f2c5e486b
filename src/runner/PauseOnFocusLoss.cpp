// Focus loss to pause.
#include "runner/PauseOnFocusLoss.h"

#include "platform/core/Reflection.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Screen.h"
#include "runner/PauseButton.h"

namespace runner {

void PauseOnFocusLoss::Describe(sd::TypeInfo<PauseOnFocusLoss>& t) {
  t.Field("pauseButton", &PauseOnFocusLoss::pauseButton);
}

void PauseOnFocusLoss::Update() {
  const bool focused = sd::Application::isFocused();
  PauseButton* button = pauseButton.get();
  const bool buttonShown = button && button->gameObject().activeInHierarchy();
  if (mutedByUs_) {
    // The pause button shows again once the run continues: the sound may come back then.
    sd::AudioSystem::Current().SetFocusMuted(!buttonShown);
    mutedByUs_ = !buttonShown;
  }
  if (wasFocused_ && !focused && buttonShown) {
    mutedByUs_ = true;
    sd::AudioSystem::Current().SetFocusMuted(true);
    button->Pause();
  }
  wasFocused_ = focused;
}

}  // namespace runner
