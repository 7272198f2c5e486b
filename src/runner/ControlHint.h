// The control hint of the first run in a process ("tap, click or Space to jump; the shot button
// or S to shoot"): shown until the player first uses the controls (a jump or shot key, a tap or a
// click), then faded out. Later runs of the same process start without it.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace sd {
class CanvasGroup;
}

namespace runner {

class ControlHint : public sd::Behaviour {
 public:
  static inline bool shownThisProcess = false;

  sd::Ref<sd::CanvasGroup> group;  // the hint's opacity; set in the scene
  float fadeSeconds = 0.6f;        // unscaled

  static void Describe(sd::TypeInfo<ControlHint>& t);
  void Start() override;
  void Update() override;

 private:
  bool ControlsUsed();

  bool fading_ = false;
};

}  // namespace runner
