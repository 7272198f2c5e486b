// Touches and focus keys into the UI.
#include "platform/app/InputUiBridge.h"

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiSystem.h"

namespace sd {

namespace {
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
// The keys that move the UI's focus: the arrows (a pad's d-pad and stick arrive as arrows),
// Return or a pad's A ("space" from the pad) to confirm, Escape (a pad's Start, a phone's Back)
// or a pad's B ("j" from the pad) to go back.
void PushFocusKeys(UiSystem& ui, const InputSystem& input) {
  struct KeyMove {
    const char* key;
    UiNav move;
  };
  static constexpr KeyMove kMoves[] = {{"up", UiNav::Up},         {"down", UiNav::Down},
                                       {"left", UiNav::Left},     {"right", UiNav::Right},
                                       {"return", UiNav::Submit}, {"keypad enter", UiNav::Submit},
                                       {"escape", UiNav::Back}};
  for (const KeyMove& m : kMoves)
    if (input.GetKeyDown(m.key)) ui.PushNavigation(m.move);
  if (input.GetKeyDownFrom("space", KeySource::GamepadButton)) ui.PushNavigation(UiNav::Submit);
  if (input.GetKeyDownFrom("j", KeySource::GamepadButton)) ui.PushNavigation(UiNav::Back);
}

}  // namespace

void InputUiBridge::BeginFrame() {
  UiSystem* ui = UiSystem::Get();
  if (!ui) return;
  for (int i = 0, n = Input::touchCount(); i < n; ++i) {
    Touch t = Input::GetTouch(i);
    ui->PushPointer({t.fingerId, PhaseOf(t.phase), t.position});
  }
  if (const InputSystem* input = InputSystem::Current()) PushFocusKeys(*ui, *input);
}

}  // namespace sd
