// Enlarging a corner of a surface over more of it, in place: the result must be the nearest-pixel
// enlargement a second buffer would give, and pixels outside the enlarged area stay untouched.
#include "platform/render/InPlaceStretch.h"

#include <gtest/gtest.h>

#include <vector>

namespace sd {
namespace {

TEST(InPlaceStretchTest, MatchesANearestEnlargementIntoASecondBuffer) {
  const struct {
    int fw, fh, tw, th;
  } cases[] = {{4, 3, 6, 5}, {2, 2, 2, 2}, {3, 2, 7, 7}, {5, 5, 5, 9}, {1, 1, 4, 3}, {8, 6, 12, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.fw) + "x" + std::to_string(c.fh) + " -> " + std::to_string(c.tw) +
                 "x" + std::to_string(c.th));
    const int pitch = c.tw + 3, rows = c.th + 2;
    std::vector<uint32_t> surface(static_cast<size_t>(pitch) * rows);
    for (size_t i = 0; i < surface.size(); ++i) surface[i] = 0x10000000u + static_cast<uint32_t>(i);
    const std::vector<uint32_t> before = surface;
    InPlaceStretch::Run(surface.data(), pitch, c.fw, c.fh, c.tw, c.th);
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < pitch; ++x) {
        uint32_t expected = before[static_cast<size_t>(y) * pitch + x];
        if (x < c.tw && y < c.th) {
          // The source pixel whose centre is nearest this one's centre.
          const int sx = (2 * x + 1) * c.fw / (2 * c.tw), sy = (2 * y + 1) * c.fh / (2 * c.th);
          expected = before[static_cast<size_t>(sy) * pitch + sx];
        }
        ASSERT_EQ(surface[static_cast<size_t>(y) * pitch + x], expected) << x << "," << y;
      }
  }
}

TEST(InPlaceStretchTest, ShrinkingOrEmptyLeavesTheSurfaceAlone) {
  std::vector<uint32_t> surface(64);
  for (size_t i = 0; i < surface.size(); ++i) surface[i] = static_cast<uint32_t>(i);
  const std::vector<uint32_t> before = surface;
  InPlaceStretch::Run(surface.data(), 8, 6, 6, 4, 8);
  InPlaceStretch::Run(surface.data(), 8, 0, 4, 8, 8);
  EXPECT_EQ(surface, before);
}

}  // namespace
}  // namespace sd
