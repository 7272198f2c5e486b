// Turned copies: for each output row, the run of pixels whose centres fall inside the turned
// rectangle, each mapped back to its texel.
#include "platform/render/TurnedCopy.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace sd {

namespace {
// Cosine and sine of a clockwise turn; exact for quarter turns, so a turned tile meets its
// neighbours on whole pixels.
void Turn(float degrees, double& cs, double& sn) {
  const double quarters = degrees / 90.0;
  if (quarters == std::round(quarters)) {
    static constexpr double kCos[4] = {1, 0, -1, 0}, kSin[4] = {0, 1, 0, -1};
    const int q = ((static_cast<int>(std::round(quarters)) % 4) + 4) % 4;
    cs = kCos[q];
    sn = kSin[q];
    return;
  }
  const double rad = degrees * (kTau / 360.0);
  cs = std::cos(rad);
  sn = std::sin(rad);
}

// Narrows pixels [first, last) of a row to those where `start + k * step` (a texel position)
// lies in [0, size).
void Inside(double start, double step, int size, int& first, int& last) {
  if (step == 0) {
    if (start < 0 || start >= size) last = first;
    return;
  }
  const double atZero = -start / step, atSize = (size - start) / step;
  const double lo = step > 0 ? std::ceil(atZero) : std::floor(atSize) + 1;
  const double hi = step > 0 ? std::ceil(atSize) : std::floor(atZero) + 1;
  const double from = std::max<double>(first, lo), to = std::min<double>(last, hi);
  if (!(from < to)) {  // nothing left (or a position out of all range)
    last = first;
    return;
  }
  first = static_cast<int>(from);
  last = static_cast<int>(to);
}

// A row's texel positions (16.16) at its first pixel, and their steps per pixel.
struct Walk {
  const PixelBlock& texels;
  int64_t u, v, du, dv;
};

template <bool Tinted>
void BlendSpan(const Walk& w, uint32_t* row, int first, int last, PixelTint tint) {
  const int maxU = w.texels.width - 1, maxV = w.texels.height - 1;
  int64_t u = w.u, v = w.v;
  for (int x = first; x < last; ++x, u += w.du, v += w.dv) {
    const auto tx = std::clamp<int64_t>(u >> 16, 0, maxU);
    const auto ty = std::clamp<int64_t>(v >> 16, 0, maxV);
    uint32_t s = w.texels.pixels[static_cast<std::ptrdiff_t>(ty) * w.texels.pitch + tx];
    if constexpr (Tinted) s = BlendStretch::Tinted(s, tint);
    const uint32_t alpha = s >> 24;
    if (alpha == 255)
      row[x] = s;
    else if (alpha != 0)
      row[x] = BlendStretch::Over(s, row[x], alpha);
  }
}
}  // namespace

void TurnedCopy::Run(const PixelBlock& texels, const TurnedPlacement& at, PixelTint tint,
                     uint32_t* out, int outPitch, const PixelRect& view) {
  const double w = at.dest.width, h = at.dest.height;
  if (texels.width <= 0 || texels.height <= 0 || !(w > 0) || !(h > 0) ||
      !std::isfinite(at.angleDegrees))
    return;
  double cs = 1, sn = 0;
  Turn(at.angleDegrees, cs, sn);
  const double ox = at.dest.x + at.pivot.x, oy = at.dest.y + at.pivot.y;
  // The turned corners' bounds, cut to the view.
  double x0 = ox, x1 = ox, y0 = oy, y1 = oy;
  for (const auto& [lx, ly] : {std::pair{-at.pivot.x, -at.pivot.y},
                               {w - at.pivot.x, -at.pivot.y},
                               {w - at.pivot.x, h - at.pivot.y},
                               {-at.pivot.x, h - at.pivot.y}}) {
    const double px = ox + lx * cs - ly * sn, py = oy + lx * sn + ly * cs;
    x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py), y1 = std::max(y1, py);
  }
  const int left = mathf::ClampToInt(std::floor(x0), view.x, view.x + view.w);
  const int right = mathf::ClampToInt(std::ceil(x1), view.x, view.x + view.w);
  const int top = mathf::ClampToInt(std::floor(y0), view.y, view.y + view.h);
  const int bottom = mathf::ClampToInt(std::ceil(y1), view.y, view.y + view.h);
  if (left >= right || top >= bottom) return;
  // Texels per unturned pixel, and how far one pixel right moves through the picture.
  const double su = texels.width / w, sv = texels.height / h;
  const double du = cs * su, dv = -sn * sv;
  const bool plain = tint.plain();
  for (int y = top; y < bottom; ++y) {
    const double dy = y + 0.5 - oy, dx = left + 0.5 - ox;
    // The texel position under the row's first pixel centre.
    const double u = (dx * cs + dy * sn + at.pivot.x) * su;
    const double v = (-dx * sn + dy * cs + at.pivot.y) * sv;
    int first = 0, last = right - left;
    Inside(u, du, texels.width, first, last);
    Inside(v, dv, texels.height, first, last);
    if (first >= last) continue;
    // 16.16 fixed point from there on; a step's rounding stays far below a texel. A mirrored
    // picture is read from its far edge back.
    auto fu = static_cast<int64_t>(std::floor((u + first * du) * 65536));
    auto fv = static_cast<int64_t>(std::floor((v + first * dv) * 65536));
    auto su16 = static_cast<int64_t>(std::llround(du * 65536));
    auto sv16 = static_cast<int64_t>(std::llround(dv * 65536));
    if (at.flipX) fu = int64_t{texels.width} * 65536 - 1 - fu, su16 = -su16;
    if (at.flipY) fv = int64_t{texels.height} * 65536 - 1 - fv, sv16 = -sv16;
    uint32_t* row = out + static_cast<std::ptrdiff_t>(y) * outPitch + left;
    const Walk walk{texels, fu, fv, su16, sv16};
    if (plain)
      BlendSpan<false>(walk, row, first, last, tint);
    else
      BlendSpan<true>(walk, row, first, last, tint);
  }
}

}  // namespace sd
