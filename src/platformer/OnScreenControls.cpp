// On-screen controls: when to show them, and how small they may get.
#include "platformer/OnScreenControls.h"

#include "platform/core/Reflection.h"

#include <algorithm>

#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

namespace platformer {

namespace {
// Shows the touch controls once they are forced or a touch has been seen, and then keeps the
// buttons large enough for a finger. Start makes the first decision, Update keeps checking while
// they are hidden, and once shown they are not hidden again here.
constexpr float kMillimetresPerInch = 25.4f;
}  // namespace

void OnScreenControls::Describe(sd::TypeInfo<OnScreenControls>& t) {
  t.Field("controls", &OnScreenControls::controls).Field("buttons", &OnScreenControls::buttons);
}

float OnScreenControls::MinButtonPixels(float dpi) {
  // At 160 dpi this is 9 / 25.4 * 160, about 56.7 pixels. Lower or zero readings count as 160, so
  // the minimum never shrinks below that.
  return kMinTouchMillimetres / kMillimetresPerInch * std::max(dpi, 160.0f);
}

void OnScreenControls::Start() {
  if (controls) controls->SetActive(forced || sd::Input::touchScreenUsed());
}

void OnScreenControls::Update() {
  if (!controls) return;
  if (!controls->activeSelf()) {
    if (!forced && !sd::Input::touchScreenUsed()) return;
    controls->SetActive(true);
  }
  KeepTouchSize();
}

void OnScreenControls::KeepTouchSize() {
  const float least = MinButtonPixels(sd::Screen::dpi());
  for (const auto& button : buttons) {
    if (!button) continue;
    const sd::Rect r = button->screenRect();
    const float side = std::min(r.width, r.height);
    // A button without a size yet is skipped, which also avoids dividing by zero.
    if (side <= 0) continue;
    // The factor never drops below 1, so buttons are enlarged but not shrunk. A 40 pixel side
    // against 56.7 gives about 1.42 on both axes, which keeps the shape.
    const float k = std::max(1.0f, least / side);
    button->transform().SetLocalScale({k, k, 1});
  }
}

}  // namespace platformer
