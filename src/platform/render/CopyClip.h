// Cutting an axis-aligned texture copy down to the part that lands inside the view, in whole
// texels. The software renderer stretches a scaled copy that crosses the edge of its target
// through a temporary surface of the whole destination, every frame; copies cut here never cross
// it. A texel cut by the edge becomes a copy of its own, stretched over its visible pixels only,
// which samples exactly the texel it did before. Where the rounded on-screen size equals the
// texel size the copy is unscaled, so it takes the plain blit.
#pragma once

#include "platform/core/Math.h"

namespace sd {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct CopyPiece {
  PixelRect source;  // texels
  PixelRect dest;    // screen pixels, inside the view
};

class CopyClip {
 public:
  static constexpr int kMaxPieces = 9;

  // Pieces of copying `source` (whole texels) to `dest` (screen pixels; flips mirror the picture
  // within it) that fall inside `view`; their count, 0 when nothing of it is visible.
  static int Cut(const PixelRect& source, const Rect& dest, bool flipX, bool flipY,
                 const PixelRect& view, CopyPiece out[kMaxPieces]);

 private:
  struct Span {
    int s0, s1;  // texels, from the start of the source
    int d0, d1;  // pixels
  };
  static int CutAxis(float dest0, float destSize, int texels, bool flip, int view0, int view1,
                     Span out[3]);
};

}  // namespace sd
