// The pictures of the repeating backdrop layers must join where one copy meets the next: the
// step from a picture's last column to its first may be no sharper than the picture's own column
// steps usually are (a cloud or a wall cut off at the edge shows as a vertical line at the wrap).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Resources.h"
#include "platform/render/Sprite.h"
#include "render/RenderTestSupport.h"

namespace sd {
namespace {

// How many rows of the sprite change sharply between texel columns a and b.
int SharpRows(const PixelImage& page, const Rect& r, int a, int b) {
  int rows = 0;
  for (int y = 0; y < static_cast<int>(r.height); ++y) {
    const int py = static_cast<int>(r.y) + y;
    const uint32_t p = page.At(static_cast<int>(r.x) + a, py);
    const uint32_t q = page.At(static_cast<int>(r.x) + b, py);
    int step = 0;
    for (int shift = 0; shift < 32; shift += 8)
      step += std::abs(int((p >> shift) & 0xff) - int((q >> shift) & 0xff));
    if (step > 60) ++rows;
  }
  return rows;
}

TEST(BackdropSeamTest, RepeatingLayersJoinWithoutACut) {
  test::UseProjectAssets();
  const char* layers[] = {
      "sprites/backgrounds/meadow_sky",        "sprites/backgrounds/meadow_hills",
      "sprites/backgrounds/meadow_bushes",     "sprites/backgrounds/forest_sky",
      "sprites/backgrounds/forest_trees",      "sprites/backgrounds/forest_ferns",
      "sprites/backgrounds/caves_sky",         "sprites/backgrounds/caves_rocks",
      "sprites/backgrounds/caves_stalagmites", "sprites/backgrounds/castle_sky",
      "sprites/backgrounds/castle_walls",      "sprites/backgrounds/castle_rampart",
      "sprites/backgrounds/sky_sky",           "sprites/backgrounds/sky_clouds",
      "sprites/backgrounds/sky_islands",
  };
  for (const char* path : layers) {
    auto sprite = Resources::Load<Sprite>(path);
    ASSERT_TRUE(sprite && sprite->page) << path;
    const PixelImage& page = sprite->page->Pixels();
    ASSERT_FALSE(page.empty()) << path;
    const Rect& r = sprite->rect;
    const int w = static_cast<int>(r.width);
    std::vector<int> steps;
    for (int x = 1; x < w; ++x) steps.push_back(SharpRows(page, r, x - 1, x));
    // The usual step: what nine columns in ten stay under (shape edges are few).
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 9 / 10, steps.end());
    const int usual = steps[steps.size() * 9 / 10];
    EXPECT_LE(SharpRows(page, r, w - 1, 0), usual + static_cast<int>(r.height) / 50) << path;
  }
}

}  // namespace
}  // namespace sd
