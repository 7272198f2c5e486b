// Touches into the UI.
#include "platform/app/InputUiBridge.h"

#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"

namespace sd {

namespace {
// Once a frame, pushes each current touch to the UI as a pointer under its finger id, with PhaseOf
// translating the phase. A phase outside the four named cases becomes Canceled.
UiPointerPhase PhaseOf(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began:
      return UiPointerPhase::Began;
    case TouchPhase::Moved:
      return UiPointerPhase::Moved;
    case TouchPhase::Stationary:
      return UiPointerPhase::Stationary;
    case TouchPhase::Ended:
      return UiPointerPhase::Ended;
    default:
      return UiPointerPhase::Canceled;
  }
}
}  // namespace

void InputUiBridge::BeginFrame() {
  UiSystem* ui = UiSystem::Get();
  // Without a current UI system the touches are simply not forwarded.
  if (!ui) return;
  for (int i = 0, n = Input::touchCount(); i < n; ++i) {
    Touch t = Input::GetTouch(i);
    ui->PushPointer({t.fingerId, PhaseOf(t.phase), t.position});
  }
}

}  // namespace sd
