// The letterbox rule for the game view.
#include "platform/render/Viewport.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Screen.h"
#include "platform/render/Camera.h"

namespace sd {

Rect Viewport::Pixels(int screenWidth, int screenHeight, float minAspect) {
  // A width or height of zero or less counts as one pixel, which keeps the divisions below finite.
  const float w = static_cast<float>(screenWidth > 0 ? screenWidth : 1);
  const float h = static_cast<float>(screenHeight > 0 ? screenHeight : 1);
  const float aspect = w / h;
  const float narrowest = std::clamp(minAspect, 0.1f, kMaxAspect);
  if (aspect < narrowest) {
    // For example, 1080x1920 with a 4:3 minimum gives a height of 810 and a top edge at 555.
    const float vh = std::round(w / narrowest);
    return {0, std::floor((h - vh) / 2), w, vh};
  }
  if (aspect > kMaxAspect) {
    // For example, 3440x1440 is wider than 21:9, so the view is 3360 wide and starts at x = 40.
    const float vw = std::round(h * kMaxAspect);
    return {std::floor((w - vw) / 2), 0, vw, h};
  }
  return {0, 0, w, h};
}

Rect Viewport::Current() {
  const Camera* camera = Camera::main();
  return Pixels(Screen::width(), Screen::height(), camera ? camera->minAspect : kMinAspect);
}

}  // namespace sd
