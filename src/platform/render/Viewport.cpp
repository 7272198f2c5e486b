// The letterbox rule for the game view.
#include "platform/render/Viewport.h"

#include "platform/core/Screen.h"

namespace sd {

// Fits the view by testing the screen's aspect against both limits: 1000x1000 is too narrow, so
// the view becomes 1000x750 at y 125. Sizes of zero or less count as 1, keeping the division
// defined.
Rect Viewport::Pixels(int screenWidth, int screenHeight) {
  const float w = static_cast<float>(screenWidth > 0 ? screenWidth : 1);
  const float h = static_cast<float>(screenHeight > 0 ? screenHeight : 1);
  const float aspect = w / h;
  if (aspect < kMinAspect) {
    const float vh = std::round(w / kMinAspect);
    return {0, std::floor((h - vh) / 2), w, vh};
  }
  if (aspect > kMaxAspect) {
    const float vw = std::round(h * kMaxAspect);
    return {std::floor((w - vw) / 2), 0, vw, h};
  }
  return {0, 0, w, h};
}

Rect Viewport::Current() {
  return Pixels(Screen::width(), Screen::height());
}

}  // namespace sd
