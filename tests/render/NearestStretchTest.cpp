// Nearest-pixel stretching: in place (a corner of a surface enlarged over more of it) it must
// give what a second buffer would, and pixels outside the stretched area stay untouched.
#include "platform/render/NearestStretch.h"

#include <gtest/gtest.h>

#include <vector>

namespace sd {
namespace {

// Checks a nearest-pixel stretch by working out, for each target pixel, which source texel it must
// show and comparing the two exactly. The expected column is (2x + 1) * from / (2 * to) in
// integers, the texel under the target pixel's centre, and rows work the same way. The first test
// reads and writes one buffer, the second goes between buffers of different pitch, and the third
// takes single rows shrunk by a whole factor.
TEST(NearestStretchTest, InPlaceMatchesANearestEnlargementIntoASecondBuffer) {
  // No target is smaller than its source. The list has an equal size, growth in height alone (5x5
  // to 5x9), exact doubling and uneven ratios such as 3 to 7.
  const struct {
    int fw, fh, tw, th;
  } cases[] = {{4, 3, 6, 5},  {2, 2, 2, 2}, {3, 2, 7, 7},   {5, 5, 5, 9},  {1, 1, 4, 3},
               {8, 6, 12, 9}, {3, 2, 6, 4}, {44, 5, 66, 8}, {37, 3, 74, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.fw) + "x" + std::to_string(c.fh) + " -> " + std::to_string(c.tw) +
                 "x" + std::to_string(c.th));
    const int pitch = c.tw + 3, rows = c.th + 2;
    std::vector<uint32_t> surface(static_cast<size_t>(pitch) * rows);
    // Values differ from pixel to pixel, so a wrong one in a failure tells which index it was read
    // from.
    for (size_t i = 0; i < surface.size(); ++i) surface[i] = 0x10000000u + static_cast<uint32_t>(i);
    // The expected texels must come from this copy, since the call overwrites its own source.
    const std::vector<uint32_t> before = surface;
    NearestStretch::Run(surface.data(), pitch, c.fw, c.fh, surface.data(), pitch, c.tw, c.th);
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < pitch; ++x) {
        uint32_t expected = before[static_cast<size_t>(y) * pitch + x];
        // For 4 wide to 6 wide, columns 0 to 5 take source columns 0, 1, 1, 2, 3, 3.
        if (x < c.tw && y < c.th) {
          // The source pixel whose centre is nearest this one's centre.
          const int sx = (2 * x + 1) * c.fw / (2 * c.tw), sy = (2 * y + 1) * c.fh / (2 * c.th);
          expected = before[static_cast<size_t>(sy) * pitch + sx];
        }
        ASSERT_EQ(surface[static_cast<size_t>(y) * pitch + x], expected) << x << "," << y;
      }
  }
}

TEST(NearestStretchTest, IntoAnotherBufferEnlargingOrShrinking) {
  const int fw = 5, fh = 4, fromPitch = 7;
  std::vector<uint32_t> from(static_cast<size_t>(fromPitch) * fh);
  for (size_t i = 0; i < from.size(); ++i) from[i] = static_cast<uint32_t>(i * 7919);
  for (const auto& [tw, th] :
       {std::pair{3, 2}, std::pair{5, 4}, std::pair{11, 9}, std::pair{2, 7}}) {
    const int toPitch = tw + 2;
    // The filler cannot be mistaken for a texel: the largest source value is 27 * 7919 = 213813.
    std::vector<uint32_t> to(static_cast<size_t>(toPitch) * th, 0xdeadbeef);
    NearestStretch::Run(from.data(), fromPitch, fw, fh, to.data(), toPitch, tw, th);
    for (int y = 0; y < th; ++y)
      for (int x = 0; x < toPitch; ++x) {
        const uint32_t expected =
            x < tw ? from[static_cast<size_t>((2 * y + 1) * fh / (2 * th)) * fromPitch +
                          (2 * x + 1) * fw / (2 * tw)]
                   : 0xdeadbeef;
        ASSERT_EQ(to[static_cast<size_t>(y) * toPitch + x], expected)
            << tw << "x" << th << " at " << x << "," << y;
      }
  }
}

// An even factor puts the target's centre on the border of two texels, and the right one must win:
// 8 to 4 takes 1, 3, 5, 7 and 8 to 2 takes 2, 6. With 9 to 3 the centre lies inside a texel,
// giving 1, 4, 7.
TEST(NearestStretchTest, ShrinkingByAWholeFactorSamplesTheNearestTexel) {
  for (const auto& [fw, tw] : {std::pair{8, 4}, std::pair{8, 2}, std::pair{9, 3}}) {
    std::vector<uint32_t> from(static_cast<size_t>(fw));
    for (int i = 0; i < fw; ++i) from[i] = static_cast<uint32_t>(100 + i);
    std::vector<uint32_t> to(static_cast<size_t>(tw));
    NearestStretch::Run(from.data(), fw, fw, 1, to.data(), tw, tw, 1);
    for (int x = 0; x < tw; ++x)
      EXPECT_EQ(to[x], from[(2 * x + 1) * fw / (2 * tw)]) << fw << " -> " << tw << " at " << x;
  }
}

}  // namespace
}  // namespace sd
