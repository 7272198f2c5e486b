// The runner's pause button.
#include "runner/PauseButton.h"

#include "platform/core/Reflection.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "runner/PlayerMovement.h"
#include "runner/RunPanelSupport.h"

namespace runner {

// Carries out the whole pause in one call, from the character and the music to the swap of button
// and panel. The panel is checked before anything is stopped, so a missing one leaves the run
// playing.
void PauseButton::Describe(sd::TypeInfo<PauseButton>& t) {
  t.Field("pauseScreen", &PauseButton::pauseScreen).Method("Pause", &PauseButton::Pause);
}

void PauseButton::Pause() {
  if (!pauseScreen) {
    sd::Log::Error("PauseButton: pauseScreen is not set; not pausing");
    return;
  }
  RunPanelSupport::PlayButtonSound();
  if (PlayerMovement* movement = RunPanelSupport::CharacterMovement("PauseButton"))
    movement->Freeze();
  PauseMusic();
  // Activation runs the panel's OnEnable, which starts its fade in.
  pauseScreen->SetActive(true);
  // PauseKey reads the hidden button as a sign to try the panel instead.
  gameObject().SetActive(false);
}

void PauseButton::PauseMusic() {
  sd::SceneObject* music = sd::Find("Background Music");
  auto* source = music ? music->GetComponent<sd::AudioSource>() : nullptr;
  if (!source) {
    sd::Log::Warning("PauseButton: no audio source on \"Background Music\"");
    return;
  }
  source->Pause();
}

}  // namespace runner
