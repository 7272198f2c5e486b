// The shared fade of the run panels.
#include "runner/PanelFade.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace runner {

// Steps a canvas group's alpha once per frame until it reaches its end value, then calls the work
// once. Finished can compare with exactly 0 and 1 because Advance clamps to those values.
sd::Routine PanelFade::Run(sd::Ref<sd::CanvasGroup> group, float transitionTime,
                           Direction direction, TimeScale timeScale, std::function<void()> work) {
  // Done before the group is checked, so time runs again even when there is nothing to fade.
  if (timeScale == TimeScale::ResetToOne) sd::Time::SetTimeScale(1);
  if (!group) {
    sd::Log::Error("PanelFade: no canvas group to fade; the panel's next step does not run");
    co_return;
  }
  // The group is tested again after each wait, as it may go away between frames.
  while (group && !Finished(*group, direction)) {
    Advance(*group, transitionTime, direction);
    co_await sd::NextFrame{};
  }
  if (!group) {
    sd::Log::Error("PanelFade: the canvas group went away during the fade");
    co_return;
  }
  if (work) work();
}

bool PanelFade::Finished(const sd::CanvasGroup& group, Direction direction) {
  return direction == Direction::In ? group.alpha >= 1 : group.alpha <= 0;
}

void PanelFade::Advance(sd::CanvasGroup& group, float transitionTime, Direction direction) {
  // A zero or negative length means "at once" rather than a division by zero.
  const float step = transitionTime > 0 ? sd::Time::deltaTime() / transitionTime : 1.0f;
  const float sign = direction == Direction::In ? 1.0f : -1.0f;
  // With a transitionTime of 0.5 and a frame of 0.1, alpha 0.4 becomes 0.6.
  group.alpha = std::clamp(group.alpha + sign * step, 0.0f, 1.0f);
}

}  // namespace runner
