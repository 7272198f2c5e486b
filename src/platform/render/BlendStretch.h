// Private to the render module: the software renderer's own copy of 32-bit ARGB texels (and
// fill of one colour) onto ARGB/XRGB output pixels, nearest-sampled, optionally mirrored and
// tinted, blended over what is there or replacing it. It takes the place of SDL's blits for every
// unturned copy: those check each copy's modes per pixel, and a stretched or tinted copy goes
// through their slowest loop. Fully transparent texels are skipped and fully opaque ones stored, so
// only the edges of a picture pay for blending.
#pragma once

#include <cstdint>

namespace sd {

struct PixelBlock {
  uint32_t* pixels = nullptr;  // the first pixel of the block
  int pitch = 0;               // pixels from one row to the next
  int width = 0, height = 0;
};

struct PixelTint {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  bool plain() const { return (r & g & b & a) == 255; }
};

class BlendStretch {
 public:
  // `from` stretched over `to` (which must not overlap it). `replace` stores the tinted texels,
  // alpha included; otherwise they are blended by their alpha.
  static void Run(const PixelBlock& from, const PixelBlock& to, bool flipX, bool flipY,
                  PixelTint tint, bool replace);

  // One ARGB colour blended over every pixel of `to` by its alpha (stored where it is opaque).
  static void Fill(const PixelBlock& to, uint32_t argb);

  // Pixel `s` blended over `d` by alpha `a` (0..255), each channel rounded: exactly `d` at 0 and
  // `s` at 255, so it needs no branch (a row of it vectorises).
  static uint32_t Over(uint32_t s, uint32_t d, uint32_t a) {
    const uint32_t na = 255 - a;
    // Red and blue, then green and alpha (whose source is full: alpha + dest alpha * (1 - a)),
    // two 16-bit lanes at a time.
    uint32_t rb = (s & 0xff00ff) * a + (d & 0xff00ff) * na + 0x800080;
    uint32_t ga = (((s >> 8) & 0xff) | 0xff0000) * a + ((d >> 8) & 0xff00ff) * na + 0x800080;
    rb = ((rb + ((rb >> 8) & 0xff00ff)) >> 8) & 0xff00ff;
    ga = ((ga + ((ga >> 8) & 0xff00ff)) >> 8) & 0xff00ff;
    return rb | (ga << 8);
  }

  // `s` with each channel scaled by the tint's (255 keeps it).
  static uint32_t Tinted(uint32_t s, PixelTint t) {
    auto scale = [](uint32_t v, uint32_t k) { return (v * k + 127) / 255; };
    return (scale(s >> 24, t.a) << 24) | (scale((s >> 16) & 0xff, t.r) << 16) |
           (scale((s >> 8) & 0xff, t.g) << 8) | scale(s & 0xff, t.b);
  }
};

}  // namespace sd
