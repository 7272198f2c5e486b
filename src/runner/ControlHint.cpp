// The first run's control hint.
#include "runner/ControlHint.h"

#include <algorithm>

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"

namespace runner {

void ControlHint::Describe(sd::TypeInfo<ControlHint>& t) {
  t.Field("group", &ControlHint::group);
  t.Field("fadeSeconds", &ControlHint::fadeSeconds);
}

void ControlHint::Start() {
  if (shownThisProcess) {
    gameObject().SetActive(false);
    return;
  }
  shownThisProcess = true;
  if (group) group->alpha = 1;
}

// A press of the jump or shot key, a tap or a click anywhere (the shot button included).
bool ControlHint::ControlsUsed() {
  if (sd::Input::GetKeyDown("space") || sd::Input::GetKeyDown("s") ||
      sd::Input::GetMouseButtonDown(0))
    return true;
  for (int i = 0, n = sd::Input::touchCount(); i < n; ++i)
    if (sd::Input::GetTouch(i).phase == sd::TouchPhase::Began) return true;
  return false;
}

void ControlHint::Update() {
  if (!fading_) fading_ = ControlsUsed();
  if (!fading_) return;
  float alpha = group ? group->alpha : 0;
  alpha = fadeSeconds > 0 ? alpha - sd::Time::unscaledDeltaTime() / fadeSeconds : 0;
  if (group) group->alpha = std::max(0.0f, alpha);
  if (alpha <= 0) gameObject().SetActive(false);
}

}  // namespace runner
