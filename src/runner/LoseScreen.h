// The lose panel, opened by the death sequence: shows the run's coins and kills, fades itself in
// (setting the time scale back to 1 first, which ends the death slow motion) and offers Replay
// (reload the active scene) and Menu (the title scene), each after the transition overlay has
// faded in. The panel object carries its own canvas group for the fade-in. Its account line tells
// a player whose login ended that the run's coins were not sent.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace runner {

class LoseScreen : public sd::Behaviour {
 public:
  sd::Ref<sd::CanvasGroup> transitionCanvasGroup;  // full-screen overlay faded in before leaving
  float transitionTime = 0.5f;                     // seconds for a full fade (0 to 1 or back)
  sd::Ref<sd::Text> coinText;                      // coins of the run
  sd::Ref<sd::Text> killCountText;                 // kills of the run
  sd::Ref<sd::Text> accountText;                   // account notice; empty unless there is one

  static constexpr const char* LOGGED_OUT_NOTICE =
      "Logged out: this run's coins were not sent. Log in again on the title screen.";

  // Shows that the login ended before the run's coins reached the leaderboard.
  void ShowLoggedOutNotice();

  void ReplayButton();
  void MenuButton();

  static void Describe(sd::TypeInfo<LoseScreen>& t);

  void Start() override;

 private:
  void LeaveAfterFade(void (*load)());
};

}  // namespace runner
