// A parallax layer of repeating copies, drawn by the software device while the camera pans across
// several wraps: every frame must show the picture exactly where the layer would be had it never
// jumped (a wrap that lands off by part of a copy, or leaves the view's edge bare, shows here).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/PixelImage.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextureScroller.h"
#include "presentation/ParallaxBackground.h"
#include "render/RenderTestSupport.h"

namespace sd {
namespace {

constexpr int kBands = 4;             // one copy: four coloured bands, 1 unit each
constexpr float kCopy = 4;            // units
constexpr int kCopies = 8;            // the quad: 32 units across a 16-unit view
constexpr float kPixelsPerUnit = 20;  // the fixture's camera
const uint32_t kBandRgb[kBands] = {0xd03020, 0x30b040, 0x2050c0, 0xe0c020};

std::shared_ptr<Sprite> Bands() {
  PixelImage image;
  image.width = kBands * 100;
  image.height = 100;
  image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const uint32_t rgb = kBandRgb[x / 100];
      uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
      p[0] = rgb >> 16, p[1] = (rgb >> 8) & 0xff, p[2] = rgb & 0xff, p[3] = 255;
    }
  return Sprite::FromImage("bands", image);
}

class ParallaxWrapRenderTest : public test::RenderFixture {};

TEST_F(ParallaxWrapRenderTest, PanningAcrossWrapsShowsTheLayerWithoutAJumpOrAGap) {
  const float factors[] = {0, 0.25f, 0.5f, 0.8f, -0.3f};
  const auto bands = Bands();
  for (float factor : factors) {
    camera->transform().SetPosition({0, 0, -10});
    SceneObject& o = engine.CreateObject("Layer");
    auto& quad = o.AddComponent<TextureScroller>();
    quad.texture = bands;
    quad.size = {kCopy * kCopies, 9};
    quad.tiling = {kCopies, 1};
    auto& layer = o.AddComponent<presentation::ParallaxBackground>();
    layer.parallaxBackgroundMultiplier = {factor, 0};
    layer.textureScaleOffset = {1.0f / kCopies, 0};
    engine.Frame(1.0f / 60);
    int wraps = 0;
    float lastX = 0;
    for (int frame = 0; frame < 150; ++frame) {
      const float cameraX = 0.37f * static_cast<float>(frame + 1);
      camera->transform().SetPosition({cameraX, 0, -10});
      engine.Frame(1.0f / 60);
      const float layerX = layer.transform().position().x;
      if (std::fabs(layerX - (lastX + 0.37f * factor)) > 1e-3f) ++wraps;
      lastX = layerX;
      // Where the layer's left edge would be had it never wrapped.
      const float unwrappedLeft = factor * cameraX - kCopy * kCopies / 2;
      PixelImage img = Capture();
      const int y = kHeight / 2;
      for (int x = 0; x < kWidth; ++x) {
        const float worldX = cameraX - kWidth / 2.0f / kPixelsPerUnit + (x + 0.5f) / kPixelsPerUnit;
        const float inCopy = std::fmod(worldX - unwrappedLeft, kCopy) / kCopy * kBands;
        const float wrapped = inCopy < 0 ? inCopy + kBands : inCopy;
        const float nearEdge = std::fabs(wrapped - std::round(wrapped));
        if (nearEdge * kPixelsPerUnit < 1.5f) continue;  // a band edge may round either way
        ASSERT_EQ(Rgb(img, x, y), kBandRgb[static_cast<int>(wrapped) % kBands])
            << "factor " << factor << ", frame " << frame << ", x " << x;
      }
    }
    EXPECT_GT(wraps, 0) << factor << ": the pan must cross a wrap";
    engine.DestroyImmediate(o);
  }
}

}  // namespace
}  // namespace sd
