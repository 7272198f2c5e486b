// The demo scene (sprites, tile map, text, a button, a slider, a particle effect) rendered headless
// to a PNG through the game's own start-up, and its pixels checked at known spots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "game/Game.h"
#include "platform/core/Log.h"
#include "platform/render/PixelImage.h"
#include "support/HeadlessGame.h"
#include "support/TempFolder.h"

namespace {

// Renders the demo scene once to a PNG and judges it by colour, not against a stored picture. Flat
// areas are probed at a single pixel, while text, sprites and particles, whose exact pixels may
// shift, are checked by counting near matches inside a box. Moving or recolouring something in the
// scene means changing the matching numbers here.
struct Rgb {
  int r, g, b;
};

Rgb At(const sd::PixelImage& img, int x, int y) {
  // Red sits in the top byte and alpha in the lowest, which is dropped: 0x78bef0ff gives 0x78,
  // 0xbe, 0xf0.
  uint32_t p = img.At(x, y);
  return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xff),
          static_cast<int>((p >> 8) & 0xff)};
}

// Each channel must be within the tolerance by itself, limits included: a wanted red of 120
// accepts 96 to 144 by default.
bool Near(Rgb a, Rgb b, int tolerance = 24) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

// Pixels in the box whose colour is near c.
int Count(const sd::PixelImage& img, int x0, int y0, int x1, int y1, Rgb c, int tolerance = 40) {
  int n = 0;
  // The right and bottom edges are excluded, so a box from 0 to 1280 covers exactly the image's
  // width.
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += Near(At(img, x, y), c, tolerance) ? 1 : 0;
  return n;
}

TEST(DemoScene, RendersHeadlessWithEveryPieceAtItsPlace) {
  sdtest::TempFolder out("demo");
  auto png = (out.path() / "demo.png").string();
  sd::AppConfig config = sdtest::HeadlessGameConfig("Demo", 30);
  config.screenshot = png;
  sd::LogCapture log;
  sd::App app(config, game::GameHooks(config));
  ASSERT_EQ(app.Run(), 0) << log.Dump();
  sd::PixelImage shot;
  std::string error;
  ASSERT_TRUE(sd::PixelImage::LoadPng(png, shot, error)) << error;
  // The spots and boxes below are pixel positions for this size, so any other size stops the test
  // before they are read.
  ASSERT_EQ(shot.width, 1280);
  ASSERT_EQ(shot.height, 720);

  const Rgb sky{0x78, 0xbe, 0xf0}, red{0xe8, 0x41, 0x3c}, green{0x5c, 0xc9, 0x5f},
      dark{0x1d, 0x2b, 0x3a}, yellow{0xff, 0xcc, 0x33};
  EXPECT_TRUE(Near(At(shot, 640, 180), sky)) << "the camera's background";
  EXPECT_TRUE(Near(At(shot, 55, 250), red)) << "the button";
  EXPECT_TRUE(Near(At(shot, 900, 280), green)) << "the slider's fill, left of its value";
  EXPECT_TRUE(Near(At(shot, 1200, 280), dark)) << "the slider's track, right of its value";
  // The box holds 1280 x 30 = 38400 pixels; asking for 5000 leaves room for shading within the
  // tiles.
  EXPECT_GT(Count(shot, 0, 560, 1280, 590, {0x5f, 0xc9, 0x4a}, 60), 5000) << "the grass row";
  EXPECT_GT(Count(shot, 0, 620, 1280, 700, {0x96, 0x59, 0x2f}, 50), 20000) << "the earth row";
  EXPECT_GT(Count(shot, 360, 30, 920, 100, yellow, 50), 3000) << "the title text";
  EXPECT_GT(Count(shot, 100, 255, 260, 305, {0xff, 0xff, 0xff}, 30), 500) << "the button label";
  EXPECT_GT(Count(shot, 690, 410, 750, 470, yellow, 60), 300) << "the coin sprite";
  EXPECT_GT(Count(shot, 800, 290, 960, 430, {0xff, 0xf3, 0xa0}, 70), 100) << "the sparkles";
  EXPECT_GT(Count(shot, 270, 440, 370, 570, {0x8f, 0xd3, 0xff}, 40), 500) << "the runner";
}

}  // namespace
