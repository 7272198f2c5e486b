// The runner's win panel.
#include "runner/WinScreen.h"

#include "platform/core/Reflection.h"

#include "runner/Collect.h"
#include "runner/PanelFade.h"
#include "runner/RunPanelSupport.h"

namespace runner {

// Fills the win panel once when it starts, then hands both of its fades to the shared PanelFade
// routine. The panel's own canvas group is faded in on Start, while the menu button fades in the
// separate overlay and passes the scene change along as the action that ends the fade.
void WinScreen::Describe(sd::TypeInfo<WinScreen>& t) {
  t.Field("transitionCanvasGroup", &WinScreen::transitionCanvasGroup)
      .Field("transitionTime", &WinScreen::transitionTime)
      .Field("coinText", &WinScreen::coinText)
      .Field("kelvoCoinsText", &WinScreen::kelvoCoinsText)
      .Field("killCountText", &WinScreen::killCountText)
      .Method("MenuButton", &WinScreen::MenuButton);
}

void WinScreen::Start() {
  ShowTallies();
  sd::Ref<sd::CanvasGroup> panel = GetComponent<sd::CanvasGroup>();
  // Cleared before the routine starts, so the fade begins from an invisible panel whatever alpha
  // the scene stored.
  if (panel) panel->alpha = 0;
  StartRoutine(PanelFade::Run(panel, transitionTime, PanelFade::Direction::In,
                              PanelFade::TimeScale::ResetToOne, {}));
}

void WinScreen::ShowTallies() {
  const Collect* tallies = RunPanelSupport::Tallies("WinScreen");
  // Without tallies the three texts keep what they held, and the panel still fades in.
  if (!tallies) return;
  RunPanelSupport::ShowNumber(coinText, tallies->coins);
  RunPanelSupport::ShowNumber(kelvoCoinsText, tallies->specialCoins);
  RunPanelSupport::ShowNumber(killCountText, tallies->kills);
}

void WinScreen::MenuButton() {
  RunPanelSupport::PlayButtonSound();
  StartRoutine(PanelFade::Run(transitionCanvasGroup, transitionTime, PanelFade::Direction::In,
                              PanelFade::TimeScale::ResetToOne,
                              [] { RunPanelSupport::LoadTitleScene(); }));
}

}  // namespace runner
