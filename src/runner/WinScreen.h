// The win panel: shows the run's coins, special letter coins and kills, fades itself in (time
// scale set to 1 first) and, from its Menu button, fades the transition overlay in and loads the
// title scene. The panel object carries its own canvas group for the fade-in.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace runner {

class WinScreen : public sd::Behaviour {
 public:
  sd::Ref<sd::CanvasGroup> transitionCanvasGroup;  // full-screen overlay faded in before leaving
  float transitionTime = 0.5f;                     // seconds for a full fade (0 to 1 or back)
  sd::Ref<sd::Text> coinText;                      // coins of the run
  sd::Ref<sd::Text> kelvoCoinsText;                // special letter coins of the run
  sd::Ref<sd::Text> killCountText;                 // kills of the run

  void MenuButton();

  static void Describe(sd::TypeInfo<WinScreen>& t);

  void Start() override;

 private:
  void ShowTallies();
};

}  // namespace runner
