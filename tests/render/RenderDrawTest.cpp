// Headless drawing checked pixel by pixel: placement, draw order (layer, order, depth), tint
// and alpha, flips, pivots, rotation, placeholders for missing sprites, the cooked atlas,
// lines, tile maps, scrolling textures and particles. The camera shows 16 x 9 world units at
// 20 px per unit, so world (x, y) is screen (160 + 20x, 90 - 20y).
#include <gtest/gtest.h>

#include "platform/core/Resources.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureScroller.h"
#include "platform/render/TileMap.h"
#include "render/RenderTestSupport.h"

namespace sd {
namespace {

// Builds small scenes of solid or two-coloured pictures, draws them without a window and compares
// single pixels with colours worked out from world positions. The fixture supplies the engine, the
// camera and the renderer, and its background is kBlue, so blue at a pixel means nothing was drawn
// there. Tests set up components first and then call Capture, whose image shows the scene as it
// stood at that moment; a later change needs another capture. The last particle test and the tile
// limit test check state and logs instead of pixels.
constexpr uint32_t kRed = 0xff0000, kGreen = 0x00ff00, kBlue = 0x0000ff, kWhite = 0xffffff;

// A w x h picture whose left half is `left` and right half `right` (0xRRGGBB, opaque).
std::shared_ptr<Sprite> Halves(int w, int h, uint32_t left, uint32_t right, float ppu = 20,
                               Vec2 pivot = {0.5f, 0.5f}) {
  // At the default 20 pixels per unit one texel covers one screen pixel, so colour edges fall on
  // whole pixels and exact comparison works.
  PixelImage img;
  img.width = w;
  img.height = h;
  img.rgba.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // With an odd width the middle column belongs to the right half, as w / 2 rounds down.
      const uint32_t c = x < w / 2 ? left : right;
      uint8_t* p = &img.rgba[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = c >> 16;
      p[1] = (c >> 8) & 0xff;
      p[2] = c & 0xff;
      p[3] = 255;
    }
  return Sprite::FromImage("test", std::move(img), ppu, pivot);
}
// The default size of 20 makes a square of one world unit. A new sprite is made on each call, so
// changing its pivot affects no other picture.
std::shared_ptr<Sprite> Solid(uint32_t c, int size = 20) {
  return Halves(size, size, c, c);
}

class RenderDrawTest : public test::RenderFixture {
 protected:
  // The returned reference is to the component inside the new object, so a test can go on
  // adjusting it before the capture, and it must not be used once that object is destroyed.
  SpriteRenderer& AddSprite(const char* name, std::shared_ptr<Sprite> s, Vec3 at) {
    SceneObject& o = engine.CreateObject(name);
    o.transform().SetPosition(at);
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = std::move(s);
    return r;
  }
};

TEST_F(RenderDrawTest, PlacesSpritesThroughTheCamera) {
  AddSprite("red", Solid(kRed), {2, 1, 0});
  PixelImage img = Capture();
  // 1 x 1 unit centred at (2, 1): screen x 190..210, y 60..80.
  EXPECT_EQ(Rgb(img, 200, 70), kRed);
  // One pixel inside the top-left corner, while the next two points lie just past the right and
  // bottom edges, so a shift or a wrong size of a pixel or two shows up.
  EXPECT_EQ(Rgb(img, 191, 61), kRed);
  EXPECT_EQ(Rgb(img, 211, 70), kBlue) << "camera background beside it";
  EXPECT_EQ(Rgb(img, 200, 81), kBlue);

  camera->transform().SetPosition({2, 1, -10});  // the view follows the camera
  img = Capture();
  EXPECT_EQ(Rgb(img, 160, 90), kRed);
}

TEST_F(RenderDrawTest, DrawOrderIsLayerThenOrderThenDepth) {
  // Each row differs in the key under test, with a lower-ranking key sometimes set against it. Red
  // is created first and still wins three of the four, so drawing in order of creation would fail.
  struct Case {
    const char* what;
    const char* layerA;
    int orderA;
    float zA;
    const char* layerB;
    int orderB;
    float zB;
    uint32_t expected;  // A is red, B is green; both cover the test pixel
  } cases[] = {
      {"later layer wins over higher order", "Foreground", 0, 0, "Background", 50, 0, kRed},
      {"higher order wins in one layer", "Default", 1, 0, "Default", 0, 0, kRed},
      {"nearer depth wins at equal order", "Default", 0, 5, "Default", 0, -5, kGreen},
      {"later layer wins over nearer depth", "Midground", 0, 9, "Default", 0, -9, kRed},
  };
  for (const Case& c : cases) {
    auto& a = AddSprite("A", Solid(kRed), {0, 0, c.zA});
    a.sortingLayerName = c.layerA;
    a.sortingOrder = c.orderA;
    auto& b = AddSprite("B", Solid(kGreen), {0, 0, c.zB});
    b.sortingLayerName = c.layerB;
    b.sortingOrder = c.orderB;
    EXPECT_EQ(Rgb(Capture(), 160, 90), c.expected) << c.what;
    // Both squares must be gone before the next case, which reads the same pixel.
    engine.DestroyImmediate(a.gameObject());
    engine.DestroyImmediate(b.gameObject());
  }
  // Destroying an object must also take its renderer off the list; a leftover entry would show
  // here.
  EXPECT_EQ(render->rendererCount(), 0u);
}

TEST_F(RenderDrawTest, TintAlphaFlipPivotRotationAndScale) {
  // The five sprites stand clear of one another, so one capture serves all the checks.
  auto& tinted = AddSprite("tinted", Solid(kWhite), {-6, 0, 0});
  tinted.color = {1, 0, 0, 0.5f};
  auto& flipped = AddSprite("flipped", Halves(40, 20, kRed, kGreen), {-2, 0, 0});
  flipped.flipX = true;
  // With pivot (0, 0) the square covers screen x 200..220 and y 70..90. Centred, it would cover
  // 190..210 and 80..100, which includes the point (195, 95) checked for background below.
  AddSprite("corner", Solid(kWhite, 20), {2, 0, 0}).sprite->pivot = {0, 0};
  auto& turned = AddSprite("turned", Halves(40, 20, kRed, kGreen), {5, 2, 0});
  // The object is at screen (260, 50), so the turned picture covers x 250..270 and y 30..70.
  turned.transform().SetRotation(90);  // counter-clockwise: the right (green) half points up
  auto& mirrored = AddSprite("mirrored", Halves(40, 20, kRed, kGreen), {5, -3, 0});
  mirrored.transform().SetLocalScale({-1, 1, 1});

  const PixelImage img = Capture();
  // The shift drops the alpha byte. Half of 255 is 127.5, hence the tolerance of 2 for rounding on
  // red and blue.
  const uint32_t half = img.At(40, 90) >> 8;  // (-6, 0): half red over blue
  EXPECT_NEAR(static_cast<int>(half >> 16), 128, 2);
  EXPECT_EQ((half >> 8) & 0xff, 0u);
  EXPECT_NEAR(static_cast<int>(half & 0xff), 127, 2);
  EXPECT_EQ(Rgb(img, 105, 90), kGreen) << "flipped: green on the left";
  EXPECT_EQ(Rgb(img, 135, 90), kRed);
  EXPECT_EQ(Rgb(img, 205, 85), kWhite) << "pivot at the bottom-left corner";
  EXPECT_EQ(Rgb(img, 195, 95), kBlue);
  EXPECT_EQ(Rgb(img, 260, 40), kGreen) << "turned: green half above the centre";
  EXPECT_EQ(Rgb(img, 260, 65), kRed);
  EXPECT_EQ(Rgb(img, 240, 60), kBlue) << "turned: no longer 2 units wide";
  EXPECT_EQ(Rgb(img, 245, 150), kGreen) << "negative x scale mirrors";
}

TEST_F(RenderDrawTest, MissingSpriteDrawsPlaceholderWithOneWarning) {
  LogCapture log;
  auto s = Resources::Load<Sprite>("sprites/demo/no_such_sprite");
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->placeholder);
  // Loading the missing name again must not log a second time, which the count of 1 below checks.
  Resources::Load<Sprite>("sprites/demo/no_such_sprite");
  EXPECT_EQ(
      log.Count("RENDER: sprite \"sprites/demo/no_such_sprite\" missing (not in the atlas and "
                "no PNG of that name); drawing a placeholder"),
      1u);
  AddSprite("missing", s, {0, 0, 0});
  const PixelImage img = Capture();
  // The two points are four pixels apart in one row, so the checks must change colour between
  // them.
  EXPECT_EQ(Rgb(img, 151, 81), 0xff00ffu) << "magenta checks";
  EXPECT_EQ(Rgb(img, 155, 81), 0x000000u);
}

TEST_F(RenderDrawTest, CookedAtlasSpriteAndUnknownSortingLayer) {
  LogCapture log;
  auto coin = Resources::Load<Sprite>("sprites/demo/coin");
  ASSERT_TRUE(coin);
  // The colour checks need the real artwork, so the test stops here if only a placeholder was
  // loaded.
  ASSERT_FALSE(coin->placeholder) << "build the cook_assets target first";
  EXPECT_FLOAT_EQ(coin->size().x, 0.64f);  // 64 px SVG at 100 px per unit
  auto& r = AddSprite("coin", coin, {-4, 2, 0});
  r.sortingLayerName = "Nowhere";
  r.transform().SetLocalScale({5, 5, 1});  // 3.2 units: 64 px on screen
  const PixelImage img = Capture();
  const uint32_t c = Rgb(img, 80, 50);  // the coin's face near its centre
  // Ranges are used because this is drawn artwork and not a flat test colour: strong red and green
  // with less blue.
  EXPECT_GT(c >> 16, 200u);
  EXPECT_GT((c >> 8) & 0xff, 150u);
  EXPECT_LT(c & 0xff, 160u);
  EXPECT_EQ(log.Count("RENDER: unknown sorting layer \"Nowhere\", drawn as \"Default\""), 1u);
}

TEST_F(RenderDrawTest, DisabledOrInactiveRenderersAreNotDrawn) {
  auto& r = AddSprite("red", Solid(kRed), {0, 0, 0});
  r.SetEnabled(false);
  EXPECT_EQ(Rgb(Capture(), 160, 90), kBlue);
  r.SetEnabled(true);
  EXPECT_EQ(Rgb(Capture(), 160, 90), kRed);
  // The component itself is still enabled here; the inactive object alone must hide it.
  r.gameObject().SetActive(false);
  EXPECT_EQ(Rgb(Capture(), 160, 90), kBlue);
}

TEST_F(RenderDrawTest, LineThroughWorldPoints) {
  SceneObject& o = engine.CreateObject("line");
  auto& line = o.AddComponent<LineRenderer>();
  // On screen the path runs from (0, 150) to (160, 150) and then up to (160, 30). At 0.5 units the
  // first stretch covers y 145..155, so row 156 is already background.
  line.positions = {{-8, -3, 0}, {0, -3, 0}, {0, 3, 0}};
  line.width = 0.5f;
  line.color = {1, 1, 0, 1};
  const PixelImage img = Capture();
  EXPECT_EQ(Rgb(img, 80, 150), 0xffff00u);
  EXPECT_EQ(Rgb(img, 80, 156), kBlue) << "10 px wide, centred on y = -3";
  EXPECT_EQ(Rgb(img, 160, 60), 0xffff00u);
  EXPECT_EQ(Rgb(img, 200, 60), kBlue);
}

TEST_F(RenderDrawTest, TileMapCellsFlipsAndColour) {
  SceneObject& o = engine.CreateObject("ground");
  auto& map = o.AddComponent<TileMap>();
  map.SetTileSprites({Solid(kRed), Halves(20, 20, kRed, kGreen)});
  // The origin is the bottom-left corner of the view, and a cell is one unit, so cell (x, y)
  // starts at screen column 20x and its lower edge is at row 180 - 20y.
  map.origin = {-8, -4.5f};
  for (int x = 0; x < 16; ++x) map.SetTile(x, 0, 0);
  // Cell (3, 1) covers screen x 60..80 and y 140..160; cell (5, 1) covers x 100..120 in the same
  // rows.
  map.SetTile(3, 1, 1, /*flipX=*/true);
  map.SetTile(5, 1, 1, false, false, /*rotate90=*/true);
  map.SetTile(-1000, 1000, 0);  // far outside the view: stored, not drawn
  EXPECT_TRUE(map.HasTile(-1000, 1000));
  EXPECT_FALSE(map.HasTile(4, 1));
  int cx = 0, cy = 0;
  // Measured from the origin the point is (3.5, 1.3), which rounds down to cell (3, 1).
  map.WorldToCell({-4.5f, -3.2f}, cx, cy);
  EXPECT_EQ(cx, 3);
  EXPECT_EQ(cy, 1);

  PixelImage img = Capture();
  EXPECT_EQ(Rgb(img, 5, 175), kRed) << "bottom row";
  EXPECT_EQ(Rgb(img, 315, 175), kRed);
  EXPECT_EQ(Rgb(img, 64, 150), kGreen) << "flipped tile: green on the left";
  EXPECT_EQ(Rgb(img, 76, 150), kRed);
  EXPECT_EQ(Rgb(img, 110, 144), kRed) << "turned clockwise: the left half on top";
  EXPECT_EQ(Rgb(img, 110, 156), kGreen);

  map.color = {0, 1, 1, 1};  // red tiles tinted by a colour without red turn black
  img = Capture();
  EXPECT_EQ(Rgb(img, 5, 175), 0x000000u);
}

// A refused tile must leave earlier ones intact. A distance of 1000 cells is still accepted, as
// the test above shows, but 100000 is not.
TEST_F(RenderDrawTest, TileMapRefusesAbsurdCoordinates) {
  LogCapture log;
  auto& map = engine.CreateObject("map").AddComponent<TileMap>();
  map.SetTile(0, 0, 0);
  map.SetTile(100000, 100000, 0);
  EXPECT_FALSE(map.HasTile(100000, 100000));
  EXPECT_TRUE(map.HasTile(0, 0));
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "RENDER: tile (100000, 100000) of \"map\" is too far out; "
                           "the tile map is left as it was"));
}

TEST_F(RenderDrawTest, ScrollingTextureOffsetWraps) {
  SceneObject& o = engine.CreateObject("backdrop");
  auto& bg = o.AddComponent<TextureScroller>();
  bg.texture = Halves(40, 20, kRed, kGreen);
  bg.size = {16, 9};  // the whole view, one texture across
  PixelImage img = Capture();
  EXPECT_EQ(Rgb(img, 80, 90), kRed);
  EXPECT_EQ(Rgb(img, 240, 90), kGreen);
  bg.offset = {0.5f, 0};  // half a texture: the halves swap
  img = Capture();
  EXPECT_EQ(Rgb(img, 80, 90), kGreen);
  EXPECT_EQ(Rgb(img, 240, 90), kRed);
  // Only the fraction counts: 7.25 acts as 0.25 and 3 as 0. Column x samples 0.25 + x / 320, so 20
  // gives 0.31 (red), 100 gives 0.56 (green) and 300 gives 1.19, which wraps to 0.19 (red).
  bg.offset = {7.25f, 3};  // a quarter in: red, green, red across
  img = Capture();
  EXPECT_EQ(Rgb(img, 20, 90), kRed);
  EXPECT_EQ(Rgb(img, 100, 90), kGreen);
  EXPECT_EQ(Rgb(img, 300, 90), kRed);
}

TEST_F(RenderDrawTest, ParticlesBurstFallAndFinish) {
  SceneObject& o = engine.CreateObject("sparks");
  // The object is inactive while the component is added, so playOnAwake can be cleared before
  // activation would start the effect.
  o.SetActive(false);
  auto& fx = o.AddComponent<ParticleEffect>();
  fx.playOnAwake = false;
  o.SetActive(true);
  fx.duration = 0.1f;
  fx.burst = 30;
  fx.rate = 0;
  fx.lifetime = 0.5f;
  fx.speed = 4;
  fx.spread = 0;
  fx.direction = 0;  // all fly right
  fx.gravity = 10;
  // Equal start and end values keep colour and size constant over a particle's life, so the pixel
  // check does not depend on its age.
  fx.startColor = fx.endColor = {1, 0, 0, 1};
  fx.startSize = fx.endSize = 0.5f;
  EXPECT_FALSE(fx.isPlaying());
  fx.Play();
  // The burst comes out within Play itself, before a frame has run.
  EXPECT_EQ(fx.particleCount(), 30);
  // Distance is 4 * 0.25 = 1 and the fall is 10 * 0.25 * 0.25 / 2 = 0.3125, which puts the swarm
  // at about screen (180, 96).
  for (int i = 0; i < 15; ++i) engine.Frame(1.0f / 60);  // 0.25 s: x = 1, y = -0.3125
  const PixelImage img = Capture();
  const uint32_t c = Rgb(img, 180, 96);
  EXPECT_GT(c >> 16, 200u) << "the swarm is one unit right and a little lower";
  EXPECT_LT(c & 0xff, 60u);
  EXPECT_EQ(Rgb(img, 160, 90), kBlue) << "nothing left at the emitter";
  // The 0.1 s of emission are over by now, but living particles keep the effect playing.
  EXPECT_TRUE(fx.isPlaying());
  // Together that makes 31 frames, about 0.517 s, just past the lifetime of 0.5 s.
  for (int i = 0; i < 16; ++i) engine.Frame(1.0f / 60);
  EXPECT_EQ(fx.particleCount(), 0);
  EXPECT_FALSE(fx.isPlaying());
}

TEST_F(RenderDrawTest, ParticleRateLoopAndStop) {
  SceneObject& o = engine.CreateObject("fire");
  o.SetActive(false);
  auto& fx = o.AddComponent<ParticleEffect>();
  fx.loop = true;
  fx.rate = 60;
  // A lifetime of 10 s outlasts the whole test, so the count shows emission alone, with no deaths
  // mixed in.
  fx.lifetime = 10;
  fx.duration = 0.5f;
  o.SetActive(true);  // plays on becoming active
  for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);
  EXPECT_NEAR(fx.particleCount(), 60, 1) << "one second at 60 per second, across two cycles";
  fx.Stop();
  // Another half second of emission would bring the count to about 90; staying near 60 shows that
  // Stop ends emission without removing particles.
  for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60);
  EXPECT_NEAR(fx.particleCount(), 60, 1);
  EXPECT_TRUE(fx.isPlaying()) << "living particles still play";
  EXPECT_FALSE(fx.isEmitting());
}

TEST_F(RenderDrawTest, HeadlessDrawsOnlyWhenAsked) {
  AddSprite("red", Solid(kRed), {0, 0, 0});
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(render->lastCapture().empty());
  // The request has to come before the frame it is meant for; the plain frame above left no image
  // behind.
  render->CaptureNextFrame();
  engine.Frame(1.0f / 60);
  ASSERT_FALSE(render->lastCapture().empty());
  EXPECT_EQ(Rgb(render->lastCapture(), 160, 90), kRed);
}

}  // namespace
}  // namespace sd
