// The runner's lose panel.
#include "runner/LoseScreen.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "runner/Collect.h"
#include "runner/PanelFade.h"
#include "runner/RunPanelSupport.h"

namespace runner {

// Fills in the tallies and fades the panel in when it starts, then waits for a button. Both
// buttons share one way out, which fades the overlay in and ends by calling the load function the
// button handed over.
void LoseScreen::Describe(sd::TypeInfo<LoseScreen>& t) {
  t.Field("transitionCanvasGroup", &LoseScreen::transitionCanvasGroup)
      .Field("transitionTime", &LoseScreen::transitionTime)
      .Field("coinText", &LoseScreen::coinText)
      .Field("killCountText", &LoseScreen::killCountText)
      .Field("accountText", &LoseScreen::accountText)
      .Method("ReplayButton", &LoseScreen::ReplayButton)
      .Method("MenuButton", &LoseScreen::MenuButton);
}

void LoseScreen::Start() {
  // When no tallies come back, both texts stay as they are and the panel still fades in.
  if (const Collect* tallies = RunPanelSupport::Tallies("LoseScreen")) {
    RunPanelSupport::ShowNumber(coinText, tallies->coins);
    RunPanelSupport::ShowNumber(killCountText, tallies->kills);
  }
  sd::Ref<sd::CanvasGroup> panel = GetComponent<sd::CanvasGroup>();
  // A fade in ends at once on an alpha of 1, so the panel has to start out transparent.
  if (panel) panel->alpha = 0;
  StartRoutine(PanelFade::Run(panel, transitionTime, PanelFade::Direction::In,
                              PanelFade::TimeScale::ResetToOne, {}));
}

void LoseScreen::ShowLoggedOutNotice() {
  if (accountText) accountText->text = LOGGED_OUT_NOTICE;
  sd::Log::Warning(LOGGED_OUT_NOTICE);
}

void LoseScreen::ReplayButton() {
  LeaveAfterFade(&RunPanelSupport::ReloadActiveScene);
}

void LoseScreen::MenuButton() {
  LeaveAfterFade(&RunPanelSupport::LoadTitleScene);
}

void LoseScreen::LeaveAfterFade(void (*load)()) {
  RunPanelSupport::PlayButtonSound();
  // The load is the fade's last step, so without a transitionCanvasGroup no scene is loaded.
  StartRoutine(PanelFade::Run(transitionCanvasGroup, transitionTime, PanelFade::Direction::In,
                              PanelFade::TimeScale::ResetToOne, load));
}

}  // namespace runner
