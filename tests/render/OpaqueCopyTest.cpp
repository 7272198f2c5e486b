// An opaque atlas picture copied by the software device (stretched straight into the output's
// pixels) must look as the same texels copied through SDL's blended copy do: enlarged, shrunk,
// cut by the view's edge and inside a clip rectangle.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Resources.h"
#include "platform/render/Sprite.h"
#include "render/RenderTestSupport.h"

namespace sd {
namespace {

class OpaqueCopyTest : public test::RenderFixture {};

TEST_F(OpaqueCopyTest, LooksLikeTheBlendedCopyOfTheSameTexels) {
  auto sky = Resources::Load<Sprite>("sprites/backgrounds/meadow_sky");
  ASSERT_TRUE(sky);
  ASSERT_TRUE(sky->opaque);
  const Texture* texture =
      RenderFrame(render->device(), *render, {0, 0, 1, 1}, {0, 0, 1, 1}).TextureOf(sky->page);
  ASSERT_TRUE(texture);
  const struct {
    Rect dest;
    Rect clip;
  } cases[] = {{{-37.5f, -20.2f, 400, 230}, {}},
               {{10, 12, 150, 90}, {}},
               {{200.4f, 100, 333, 97}, {}},
               {{-60, 30, 500, 130}, {40, 20, 200, 120}}};
  for (const auto& c : cases) {
    PixelImage drawn[2];
    for (int blended = 0; blended < 2; ++blended) {
      RenderDevice& d = render->device();
      d.SetClip({});
      d.Clear(Color::Black());
      d.SetClip(c.clip);
      d.Draw({.texture = texture,
              .source = sky->rect,
              .dest = c.dest,
              .color = Color::White(),
              .opaque = blended == 0});
      d.SetClip({});
      std::string rgba;
      ASSERT_TRUE(d.ReadPixels(rgba, drawn[blended].width, drawn[blended].height));
      drawn[blended].rgba.assign(rgba.begin(), rgba.end());
    }
    // Where texel edges fall may differ by a pixel (rounding), which in a gradient is a small
    // step; the picture is the same.
    long long sum = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const uint32_t a = drawn[0].At(x, y), b = drawn[1].At(x, y);
        for (int shift = 8; shift < 32; shift += 8) {
          const int d = std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff));
          ASSERT_LT(d, 40) << x << "," << y;
          sum += d;
        }
      }
    EXPECT_LT(double(sum) / (kWidth * kHeight * 3), 1.5) << c.dest.x << "," << c.dest.y;
    EXPECT_EQ(drawn[0].At(0, 0) >> 8, c.clip.width > 0 ? 0u : drawn[1].At(0, 0) >> 8);
  }
}

}  // namespace
}  // namespace sd
