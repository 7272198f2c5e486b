// Canvas scaling: a log-space blend of the width and height ratios, so that a match of 0.5 on a
// screen twice as wide and equally tall scales by sqrt(2) rather than by 1.5.
#include "platform/ui/Canvas.h"

#include "platform/core/Reflection.h"

#include <algorithm>
#include <cmath>

namespace sd {

void Canvas::Describe(TypeInfo<Canvas>& t) {
  t.Field("referenceResolution", &Canvas::referenceResolution);
  t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  t.Field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::ScaleFactorFor(int screenWidth, int screenHeight) const {
  float refW = referenceResolution.x > 0 ? referenceResolution.x : 1;
  float refH = referenceResolution.y > 0 ? referenceResolution.y : 1;
  float logW = std::log2(static_cast<float>(std::max(screenWidth, 1)) / refW);
  float logH = std::log2(static_cast<float>(std::max(screenHeight, 1)) / refH);
  float match = mathf::Clamp01(matchWidthOrHeight);
  return std::exp2(logW + (logH - logW) * match);
}

}  // namespace sd
