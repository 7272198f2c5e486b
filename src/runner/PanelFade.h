// The fade that every run panel shares: a timed routine that moves a canvas group's opacity to
// fully shown or fully hidden by (scaled frame time / transitionTime) per frame, then runs the
// panel's next step (`work`). Fades that may start while time is stopped or slowed set the global
// time scale to 1 first; with time scale 0 a scaled fade would never advance.
#pragma once

#include <functional>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/CanvasGroup.h"

namespace runner {

class PanelFade {
 public:
  enum class Direction { In, Out };  // In: opacity up to 1; Out: opacity down to 0
  enum class TimeScale { Keep, ResetToOne };

  // Start it on the panel's behaviour: StartRoutine(PanelFade::Run(...)). A missing canvas group
  // is logged and the fade stops without running work.
  static sd::Routine Run(sd::Ref<sd::CanvasGroup> group, float transitionTime, Direction direction,
                         TimeScale timeScale, std::function<void()> work);

 private:
  static bool Finished(const sd::CanvasGroup& group, Direction direction);
  static void Advance(sd::CanvasGroup& group, float transitionTime, Direction direction);
};

}  // namespace runner
