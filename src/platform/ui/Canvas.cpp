// Canvas scaling: a log-space blend of the width and height ratios, so that a match of 0.5 on a
// screen twice as wide and equally tall scales by sqrt(2) rather than by 1.5; or, fitted to the
// view, the smaller ratio.
#include "platform/ui/Canvas.h"

#include "platform/core/Reflection.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Screen.h"
#include "platform/render/Viewport.h"

namespace sd {

void Canvas::Describe(TypeInfo<Canvas>& t) {
  t.Field("referenceResolution", &Canvas::referenceResolution);
  t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  t.Field("sortingOrder", &Canvas::sortingOrder);
  t.Field("fitToView", &Canvas::fitToView);
}

Rect Canvas::ScreenArea() const {
  Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  if (!fitToView) return screen;
  Rect view = Viewport::Current(), safe = Screen::safeArea();
  float x0 = std::max(view.x, safe.x), y0 = std::max(view.y, safe.y);
  float x1 = std::min(view.x + view.width, safe.x + safe.width);
  float y1 = std::min(view.y + view.height, safe.y + safe.height);
  if (x1 <= x0 || y1 <= y0) return view;  // a safe area outside the view: keep the view
  return {x0, y0, x1 - x0, y1 - y0};
}

float Canvas::ScaleFactorFor(int screenWidth, int screenHeight) const {
  float refW = referenceResolution.x > 0 ? referenceResolution.x : 1;
  float refH = referenceResolution.y > 0 ? referenceResolution.y : 1;
  if (fitToView)
    return std::min(static_cast<float>(std::max(screenWidth, 1)) / refW,
                    static_cast<float>(std::max(screenHeight, 1)) / refH);
  float logW = std::log2(static_cast<float>(std::max(screenWidth, 1)) / refW);
  float logH = std::log2(static_cast<float>(std::max(screenHeight, 1)) / refH);
  float match = mathf::Clamp01(matchWidthOrHeight);
  return std::exp2(logW + (logH - logW) * match);
}

}  // namespace sd
