// The runner's pause panel.
#include "runner/PauseScreen.h"

#include "platform/core/Reflection.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "runner/DifficultyManager.h"
#include "runner/PanelFade.h"
#include "runner/PlayerMovement.h"
#include "runner/RunPanelSupport.h"

namespace runner {

// Takes the pause panel from its fade in to one of three ways out. Time stops only after the fade
// in, and Continue hands everything back only after the fade out. The time scale to return to is
// held by DifficultyManager between StopTime and Resume.
void PauseScreen::Describe(sd::TypeInfo<PauseScreen>& t) {
  t.Field("transitionCanvasGroup", &PauseScreen::transitionCanvasGroup)
      .Field("transitionTime", &PauseScreen::transitionTime)
      .Field("pauseButton", &PauseScreen::pauseButton)
      .Method("ContinueButton", &PauseScreen::ContinueButton)
      .Method("RestartButton", &PauseScreen::RestartButton)
      .Method("MenuButton", &PauseScreen::MenuButton);
}

void PauseScreen::OnEnable() {
  sd::Ref<sd::CanvasGroup> panel = GetComponent<sd::CanvasGroup>();
  if (panel) panel->alpha = 0;
  // The fade needs running time, so the stop is its last step rather than part of this call.
  StartRoutine(PanelFade::Run(panel, transitionTime, PanelFade::Direction::In,
                              PanelFade::TimeScale::Keep, &PauseScreen::StopTime));
}

// Static, so the fade can call it without a reference to the panel.
void PauseScreen::StopTime() {
  // Saved before the scale becomes 0; afterwards only the 0 would be left to save.
  if (DifficultyManager::Instance)
    DifficultyManager::Instance->SaveTimeScale();
  else
    sd::Log::Warning("PauseScreen: no DifficultyManager; the time scale is not kept");
  sd::Time::SetTimeScale(0);
}

void PauseScreen::ContinueButton() {
  RunPanelSupport::PlayButtonSound();
  // The fade outlives this call, so its last step tests a reference instead of relying on a bare
  // this.
  sd::Ref<PauseScreen> self = this;
  StartRoutine(PanelFade::Run(GetComponent<sd::CanvasGroup>(), transitionTime,
                              PanelFade::Direction::Out, PanelFade::TimeScale::ResetToOne, [self] {
                                if (self) self->Resume();
                              }));
}

void PauseScreen::Resume() {
  // This value stands when there is no DifficultyManager to bring the kept scale back.
  sd::Time::SetTimeScale(1);
  if (DifficultyManager::Instance)
    DifficultyManager::Instance->ResetTimeScale();
  else
    sd::Log::Warning("PauseScreen: no DifficultyManager; the time scale stays 1");
  if (PlayerMovement* movement = RunPanelSupport::CharacterMovement("PauseScreen"))
    movement->Unfreeze();
  sd::SceneObject* music = sd::Find("Background Music");
  if (auto* source = music ? music->GetComponent<sd::AudioSource>() : nullptr)
    source->UnPause();
  else
    sd::Log::Warning("PauseScreen: no audio source on \"Background Music\"");
  // PauseOnFocusLoss also watches this button and lifts its mute once it shows again.
  if (pauseButton) pauseButton->SetActive(true);
  gameObject().SetActive(false);
}

void PauseScreen::RestartButton() {
  LeaveAfterFade(&RunPanelSupport::ReloadActiveScene);
}

void PauseScreen::MenuButton() {
  LeaveAfterFade(&RunPanelSupport::LoadTitleScene);
}

// The kept time scale is not brought back on this way out; the overlay fades at scale 1.
void PauseScreen::LeaveAfterFade(void (*load)()) {
  RunPanelSupport::PlayButtonSound();
  StartRoutine(PanelFade::Run(transitionCanvasGroup, transitionTime, PanelFade::Direction::In,
                              PanelFade::TimeScale::ResetToOne, load));
}

}  // namespace runner
