// Focus loss to pause.
#include "runner/PauseOnFocusLoss.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Screen.h"
#include "runner/PauseButton.h"

namespace runner {

void PauseOnFocusLoss::Describe(sd::TypeInfo<PauseOnFocusLoss>&) {}

// The pause button shows again when the run continues: the sound may come back then.
void PauseOnFocusLoss::OnEnable() {
  if (mutedByUs_) sd::AudioSystem::Current().SetFocusMuted(false);
  mutedByUs_ = false;
}

void PauseOnFocusLoss::Update() {
  const bool focused = sd::Application::isFocused();
  if (mutedByUs_) sd::AudioSystem::Current().SetFocusMuted(true);  // stays muted while paused
  if (wasFocused_ && !focused) {
    if (auto* button = GetComponent<PauseButton>()) {
      mutedByUs_ = true;
      sd::AudioSystem::Current().SetFocusMuted(true);
      button->Pause();  // hides this object, so Update stops until the run continues
    }
  }
  wasFocused_ = focused;
}

}  // namespace runner
