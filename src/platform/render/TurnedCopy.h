// Private to the render module: the software renderer's own copy of a turned picture (a dart
// along its flight, a tile turned a quarter) onto ARGB/XRGB output pixels, nearest-sampled and
// blended. SDL's software renderer turns each such copy into a temporary surface of its own
// first, several times the cost of the copy itself.
#pragma once

#include "platform/core/Math.h"
#include "platform/render/BlendStretch.h"
#include "platform/render/CopyClip.h"

namespace sd {

struct TurnedPlacement {
  Rect dest;           // the picture's rectangle before it is turned, in output pixels
  Vec2 pivot;          // what it turns about, from the rectangle's top-left corner
  float angleDegrees;  // clockwise on the screen
  bool flipX, flipY;   // the picture mirrored within its rectangle, before it is turned
};

class TurnedCopy {
 public:
  // `texels` turned as `at` says and blended (tinted by `tint`) over the output pixels `out`
  // (`outPitch` pixels a row), only where they fall inside `view`. Each pixel whose centre the
  // turned rectangle covers shows the texel under that centre.
  static void Run(const PixelBlock& texels, const TurnedPlacement& at, PixelTint tint,
                  uint32_t* out, int outPitch, const PixelRect& view);
};

}  // namespace sd
