// The software device's own turned copies: a quarter turn is the picture turned exactly (a
// turned tile meets its neighbours on whole pixels), and a placement out of all range draws
// nothing and never writes outside the view.
#include "platform/render/TurnedCopy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace sd {
namespace {

constexpr int kW = 6, kH = 4, kOut = 16;

std::vector<uint32_t> Picture() {
  std::vector<uint32_t> texels(kW * kH);
  for (int i = 0; i < kW * kH; ++i) texels[i] = 0xff000000u | (i * 0x0a0b0c);
  return texels;
}

// The picture turned clockwise by `quarters`, then mirrored as a copy flipped before turning is.
uint32_t TurnedTexel(const std::vector<uint32_t>& t, int quarters, bool flipX, int x, int y) {
  int tx = 0, ty = 0;
  switch (((quarters % 4) + 4) % 4) {
    case 0:
      tx = x, ty = y;
      break;
    case 1:
      tx = y, ty = kH - 1 - x;
      break;
    case 2:
      tx = kW - 1 - x, ty = kH - 1 - y;
      break;
    default:
      tx = kW - 1 - y, ty = x;
      break;
  }
  if (flipX) tx = kW - 1 - tx;
  return t[ty * kW + tx];
}

TEST(TurnedCopyTest, QuarterTurnsTurnThePictureExactly) {
  const std::vector<uint32_t> texels = Picture();
  for (const int quarters : {0, 1, 2, 3, -1, 5})
    for (const bool flipX : {false, true}) {
      SCOPED_TRACE(std::to_string(quarters) + (flipX ? " quarters, mirrored" : " quarters"));
      std::vector<uint32_t> out(kOut * kOut, 0);
      // Texel for pixel, turned about its centre (8, 7): the turned picture's corner lands on
      // whole pixels.
      const TurnedPlacement at{{5, 5, kW, kH}, {3, 2}, 90.0f * quarters, flipX, false};
      TurnedCopy::Run({const_cast<uint32_t*>(texels.data()), kW, kW, kH}, at, {}, out.data(), kOut,
                      {0, 0, kOut, kOut});
      const bool upright = quarters % 2 == 0;
      const int w = upright ? kW : kH, h = upright ? kH : kW;
      const int left = 8 - w / 2, top = 7 - h / 2;
      for (int y = 0; y < kOut; ++y)
        for (int x = 0; x < kOut; ++x) {
          const bool inside = x >= left && x < left + w && y >= top && y < top + h;
          const uint32_t want =
              inside ? TurnedTexel(texels, quarters, flipX, x - left, y - top) : 0u;
          ASSERT_EQ(out[y * kOut + x], want) << x << "," << y;
        }
    }
}

TEST(TurnedCopyTest, AQuarterTurnedPictureOnHalfPixelsCoversAPixelPerTexel) {
  // Pixel centres on the picture's edges: each edge row or column is drawn whole or not at all,
  // never lost to a turn's rounding, so the picture covers as many pixels as it has texels.
  const std::vector<uint32_t> texels = Picture();
  for (const int quarters : {1, 2, 3})
    for (const Vec2 shift : {Vec2{0.5f, 0}, Vec2{0, 0.5f}, Vec2{0.5f, 0.5f}}) {
      std::vector<uint32_t> out(kOut * kOut, 0);
      const TurnedPlacement at{
          {5 + shift.x, 5 + shift.y, kW, kH}, {3, 2}, 90.0f * quarters, false, false};
      TurnedCopy::Run({const_cast<uint32_t*>(texels.data()), kW, kW, kH}, at, {}, out.data(), kOut,
                      {0, 0, kOut, kOut});
      int drawn = 0;
      for (uint32_t p : out) drawn += p != 0;
      EXPECT_EQ(drawn, kW * kH) << quarters << " quarters, moved " << shift.x << "," << shift.y;
    }
}

TEST(TurnedCopyTest, PlacementsOutOfAllRangeDrawNothingOutsideTheView) {
  const std::vector<uint32_t> texels = Picture();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const TurnedPlacement placements[] = {
      {{nan, 3, 8, 8}, {4, 4}, 30, false, false},
      {{3, 3, 8, 8}, {4, 4}, nan, false, false},
      {{3, 3, 8, 8}, {4, 4}, inf, false, false},
      {{1e30f, 3, 8, 8}, {4, 4}, 30, false, false},
      {{-4, -4, 1e9f, 1e9f}, {0, 0}, 30, false, false},
      {{3, 3, 0, 8}, {0, 0}, 30, false, false},
      {{3, 3, 8, 8}, {1e20f, -1e20f}, 30, true, true},
      {{3, 3, 9, 7}, {4, 3}, 89.9999f, false, false},
  };
  for (const TurnedPlacement& at : placements) {
    std::vector<uint32_t> out(kOut * kOut, 0x11111111u);
    TurnedCopy::Run({const_cast<uint32_t*>(texels.data()), kW, kW, kH}, at, {}, out.data(), kOut,
                    {2, 2, 10, 10});
    int outside = 0;
    for (int y = 0; y < kOut; ++y)
      for (int x = 0; x < kOut; ++x)
        outside += (x < 2 || y < 2 || x >= 12 || y >= 12) && out[y * kOut + x] != 0x11111111u;
    EXPECT_EQ(outside, 0) << at.dest.x << "," << at.dest.y << " turned " << at.angleDegrees;
  }
}

}  // namespace
}  // namespace sd
