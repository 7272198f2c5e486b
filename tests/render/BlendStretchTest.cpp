// The software device's own blended copies: the blend rounds each channel to the nearest step
// (exactly the old pixel at alpha 0 and the new one at 255), and the four-at-a-time loop gives
// what the one-pixel formula gives, for every row length, stretch, mirror and tint; a fill is
// that blend of one colour.
#include "platform/render/BlendStretch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace sd {
namespace {

uint32_t Channel(uint32_t p, int shift) {
  return (p >> shift) & 0xff;
}

TEST(BlendStretchTest, BlendRoundsEachChannelToTheNearestStep) {
  for (uint32_t a = 0; a <= 255; ++a)
    for (uint32_t s = 0; s <= 255; s += 5)
      for (uint32_t d = 0; d <= 255; d += 3) {
        const uint32_t src = (a << 24) | (s << 16) | (d << 8) | s;
        const uint32_t dst = (d << 24) | (d << 16) | (s << 8) | d;
        const uint32_t out = BlendStretch::Over(src, dst, a);
        auto mix = [a](uint32_t top, uint32_t below) {
          return static_cast<uint32_t>(std::lround((top * a + below * (255 - a)) / 255.0));
        };
        ASSERT_EQ(Channel(out, 16), mix(s, d)) << a << " " << s << " " << d;
        ASSERT_EQ(Channel(out, 8), mix(d, s)) << a << " " << s << " " << d;
        ASSERT_EQ(Channel(out, 0), mix(s, d)) << a << " " << s << " " << d;
        ASSERT_EQ(Channel(out, 24), mix(255, d)) << a << " " << s << " " << d;
      }
}

// What Run must give: each output pixel from its nearest texel, one pixel at a time.
std::vector<uint32_t> Expected(const std::vector<uint32_t>& from, int fw, int fh,
                               std::vector<uint32_t> to, int tw, int th, bool flipX, bool flipY,
                               PixelTint tint, bool replace) {
  for (int y = 0; y < th; ++y)
    for (int x = 0; x < tw; ++x) {
      int sx = (2 * x + 1) * fw / (2 * tw), sy = (2 * y + 1) * fh / (2 * th);
      if (flipX) sx = fw - 1 - sx;
      if (flipY) sy = fh - 1 - sy;
      const uint32_t s = BlendStretch::Tinted(from[sy * fw + sx], tint);
      uint32_t& d = to[y * tw + x];
      d = replace ? s : BlendStretch::Over(s, d, s >> 24);
    }
  return to;
}

TEST(BlendStretchTest, FourAtATimeGivesWhatOnePixelAtATimeGives) {
  std::mt19937 rng(11);
  auto texel = [&rng] {
    const uint32_t kind = rng() % 4;  // transparent, opaque, or in between, as pictures are
    const uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : rng() % 256;
    return (a << 24) | (rng() & 0xffffff);
  };
  const struct {
    int fw, fh, tw, th;
    bool flipX, flipY;
    PixelTint tint;
    bool replace;
  } cases[] = {
      {13, 3, 13, 3, false, false, {}, false},                  // straight, an odd tail
      {4, 2, 4, 2, false, false, {}, false},                    // one group exactly
      {3, 2, 3, 2, false, false, {}, false},                    // shorter than a group
      {7, 5, 29, 11, false, false, {}, false},                  // enlarged
      {40, 9, 17, 4, true, false, {}, false},                   // shrunk and mirrored
      {9, 6, 9, 6, false, true, {255, 128, 64, 235}, false},    // tinted, upside down
      {5, 4, 22, 9, true, true, {20, 30, 48, 71}, false},       // tinted and stretched
      {6, 3, 10, 5, false, false, {200, 255, 100, 255}, true},  // an opaque copy, tinted
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.fw) + "x" + std::to_string(c.fh) + " -> " + std::to_string(c.tw) +
                 "x" + std::to_string(c.th));
    std::vector<uint32_t> from(static_cast<size_t>(c.fw) * c.fh),
        to(static_cast<size_t>(c.tw) * c.th);
    for (uint32_t& t : from) t = texel();
    for (uint32_t& p : to) p = 0xff000000u | (rng() & 0xffffff);
    const std::vector<uint32_t> expected =
        Expected(from, c.fw, c.fh, to, c.tw, c.th, c.flipX, c.flipY, c.tint, c.replace);
    BlendStretch::Run({from.data(), c.fw, c.fw, c.fh}, {to.data(), c.tw, c.tw, c.th}, c.flipX,
                      c.flipY, c.tint, c.replace);
    for (size_t i = 0; i < to.size(); ++i)
      ASSERT_EQ(to[i], expected[i]) << "pixel " << i % c.tw << "," << i / c.tw;
  }
}

TEST(BlendStretchTest, AFillGivesItsColourBlendedOverEveryPixel) {
  std::mt19937 rng(5);
  for (const uint32_t a : {0u, 1u, 77u, 128u, 254u, 255u})
    for (const int width : {1, 3, 4, 13}) {
      const int height = 3, pitch = width + 2;
      std::vector<uint32_t> pixels(static_cast<size_t>(pitch) * height);
      for (uint32_t& p : pixels) p = rng();
      const std::vector<uint32_t> before = pixels;
      const uint32_t colour = (a << 24) | (rng() & 0xffffff);
      BlendStretch::Fill({pixels.data(), pitch, width, height}, colour);
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < pitch; ++x) {
          const uint32_t d = before[y * pitch + x];
          const uint32_t want = x >= width || a == 0 ? d : BlendStretch::Over(colour, d, a);
          ASSERT_EQ(pixels[y * pitch + x], want) << "alpha " << a << ", " << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace sd
