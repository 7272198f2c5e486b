// A software device taller than the cap draws the world at the cap and stretches it once: the
// picture must match a full-size draw of the same scene, the screen-space drawers (the UI) must
// still draw at full size, and nothing changes at or below the cap or on a device that does not
// draw pixels on the CPU.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/core/Resources.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/SpriteRenderer.h"
#include "render/RenderTestSupport.h"
#include "ui/TestRenderDevice.h"

namespace sd {
namespace {

class WorldHeightCapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::UseProjectAssets();
    SortingLayers::ResetToDefaults();
  }
  void TearDown() override { Screen::SetSize(1280, 720); }

  // A backdrop, hills in front of it and a few characters, seen by a camera 7 units high.
  static void BuildScene(Engine& engine) {
    SceneObject& cam = engine.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    auto& camera = cam.AddComponent<Camera>();
    camera.orthographicSize = 3.5f;
    camera.backgroundColor = {0.2f, 0.5f, 0.9f, 1};
    const struct {
      const char* sprite;
      Vec3 at;
      float scale;
    } parts[] = {{"sprites/backgrounds/meadow_sky", {0, 0, 10}, 1.2f},
                 {"sprites/backgrounds/meadow_bushes", {-1, -2, 5}, 1},
                 {"sprites/runner/flag", {-3, -1.5f, 0}, 1},
                 {"sprites/demo/coin", {1.3f, 0.4f, 0}, 1},
                 {"sprites/demo/coin", {2.7f, -0.9f, 0}, 1.5f}};
    for (const auto& p : parts) {
      SceneObject& o = engine.CreateObject(p.sprite);
      o.transform().SetPosition(p.at);
      o.transform().SetLocalScale({p.scale, p.scale, 1});
      auto& r = o.AddComponent<SpriteRenderer>();
      r.sprite = Resources::Load<Sprite>(p.sprite);
      ASSERT_TRUE(r.sprite) << p.sprite;
    }
  }

  // The scene on a headless software target of that size, with that cap.
  static PixelImage Draw(int width, int height, int cap, bool withUi) {
    Engine engine;
    auto rs = RenderSystem::CreateHeadless(width, height);
    EXPECT_TRUE(rs);
    if (!rs) return {};
    RenderSystem& render = engine.AddSystem(std::move(rs));
    render.SetWorldHeightCap(cap);
    BuildScene(engine);
    if (withUi) render.AddScreenDrawer(0, DrawHairlines);
    PixelImage img;
    EXPECT_TRUE(render.CaptureNow(img));
    return img;
  }

  // One-pixel white columns one pixel apart, over a 41 x 20 screen area at (101, 51): a stretch
  // by 1.5 would merge or drop some of them.
  static void DrawHairlines(const RenderFrame& frame) {
    for (int x = 0; x < 41; x += 2)
      frame.device().Draw({.dest = {101.0f + x, 51, 1, 20}, .color = Color::White()});
  }
};

int ChannelDifference(uint32_t a, uint32_t b) {
  int most = 0;
  for (int shift = 8; shift < 32; shift += 8)
    most = std::max(most, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
  return most;
}

TEST_F(WorldHeightCapTest, CappedWorldLooksLikeAFullSizeDraw) {
  for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{2520, 1080}, std::pair{2560, 1440}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const PixelImage capped = Draw(w, h, RenderSystem::kWorldHeightCap, false);
    const PixelImage full = Draw(w, h, 0, false);
    ASSERT_EQ(capped.width, w);
    ASSERT_EQ(capped.height, h);
    ASSERT_EQ(full.width, w);
    // Edges may move by a pixel of the smaller draw; everything else is the same picture.
    long long sum = 0;
    int far = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int d = ChannelDifference(capped.At(x, y), full.At(x, y));
        sum += d;
        if (d > 48) ++far;
      }
    const double pixels = double(w) * h;
    EXPECT_LT(sum / pixels, 2.0) << "mean difference per pixel";
    EXPECT_LT(far / pixels, 0.01) << "share of pixels far from the full-size draw";
  }
}

TEST_F(WorldHeightCapTest, ScreenDrawersStayAtFullSize) {
  const PixelImage capped = Draw(1920, 1080, RenderSystem::kWorldHeightCap, true);
  const PixelImage full = Draw(1920, 1080, 0, true);
  ASSERT_EQ(capped.width, 1920);
  for (int y = 51; y < 71; ++y)
    for (int x = 101; x < 142; ++x) ASSERT_EQ(capped.At(x, y), full.At(x, y)) << x << "," << y;
  EXPECT_EQ(capped.At(101, 60) >> 8, 0xffffffu);
  EXPECT_NE(capped.At(102, 60) >> 8, 0xffffffu) << "the gap between two hairlines stays";
}

TEST_F(WorldHeightCapTest, AtOrBelowTheCapTheWorldIsDrawnAtFullSize) {
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{960, 540}}) {
    const PixelImage capped = Draw(w, h, RenderSystem::kWorldHeightCap, true);
    const PixelImage full = Draw(w, h, 0, true);
    ASSERT_EQ(capped.width, w);
    EXPECT_EQ(capped.rgba, full.rgba) << w << "x" << h;
  }
}

// Frame after frame on one device the enlargement rewrites only what changed; each frame must
// still look exactly as the same moment drawn on a fresh device: a character that moves, a
// screen drawer that moves (what it covered before shows the world again) or is gone.
TEST_F(WorldHeightCapTest, EachFrameLooksAsOnAFreshDevice) {
  struct Moment {
    Vec3 runner;
    float hairlinesAt;  // screen x of the drawer's hairlines; below zero, no drawer
  };
  const Moment moments[] = {{{-3, -1.5f, 0}, 101},
                            {{-2.9f, -1.4f, 0}, 101},
                            {{-2.5f, -1.4f, 0}, 400},
                            {{-2.5f, -1.4f, 0}, -1},
                            {{-2.5f, -1.4f, 0}, -1}};
  auto draw = [](RenderSystem& render, SceneObject& runner, float& hairlinesAt, const Moment& m) {
    runner.transform().SetPosition(m.runner);
    hairlinesAt = m.hairlinesAt;
    PixelImage img;
    EXPECT_TRUE(render.CaptureNow(img));
    return img;
  };
  auto make = [](Engine& engine, float& hairlinesAt) -> std::pair<RenderSystem*, SceneObject*> {
    auto rs = RenderSystem::CreateHeadless(1920, 1080);
    if (!rs) return {nullptr, nullptr};
    RenderSystem& render = engine.AddSystem(std::move(rs));
    BuildScene(engine);
    SceneObject& runner = engine.CreateObject("runner");
    runner.AddComponent<SpriteRenderer>().sprite = Resources::Load<Sprite>("sprites/runner/flag");
    render.AddScreenDrawer(0, [&hairlinesAt](const RenderFrame& frame) {
      if (hairlinesAt < 0) return;
      for (int x = 0; x < 41; x += 2)
        frame.device().Draw({.dest = {hairlinesAt + x, 51, 1, 20}, .color = Color::White()});
    });
    return {&render, &runner};
  };
  // One engine at a time: the engine's systems are the process's current ones.
  std::vector<PixelImage> again;
  {
    Engine kept;
    float at = -1;
    const auto [render, runner] = make(kept, at);
    ASSERT_TRUE(render);
    for (const Moment& m : moments) again.push_back(draw(*render, *runner, at, m));
  }
  for (size_t i = 0; i < std::size(moments); ++i) {
    Engine fresh;
    float at = -1;
    const auto [render, runner] = make(fresh, at);
    ASSERT_TRUE(render);
    const PixelImage once = draw(*render, *runner, at, moments[i]);
    ASSERT_EQ(again[i].width, once.width);
    EXPECT_TRUE(again[i].rgba == once.rgba) << "moment " << i;
  }
}

// A device that says whether it draws pixels on the CPU and notes the layers asked of it.
class LayerNotingDevice : public uitest::TestRenderDevice {
 public:
  LayerNotingDevice(int w, int h, bool cpu) : TestRenderDevice(w, h), cpu_(cpu) {}
  bool drawsPixelsOnCpu() const override { return cpu_; }
  bool BeginLayer(int width, int height) override {
    layers.push_back({width, height});
    return false;
  }
  std::vector<std::pair<int, int>> layers;

 private:
  bool cpu_;
};

TEST_F(WorldHeightCapTest, LayerOnlyForCpuDrawingTallerThanTheCap) {
  const struct {
    int w, h;
    bool cpu;
    std::vector<std::pair<int, int>> layers;
  } cases[] = {
      {1920, 1080, true, {{1280, 720}}}, {2520, 1080, true, {{1680, 720}}}, {1280, 720, true, {}},
      {1024, 768, true, {{960, 720}}},   {1920, 1080, false, {}},           {2560, 1440, false, {}},
  };
  for (const auto& c : cases) {
    Engine engine;
    auto device = std::make_unique<LayerNotingDevice>(c.w, c.h, c.cpu);
    LayerNotingDevice& d = *device;
    RenderSystem& render =
        engine.AddSystem(std::make_unique<RenderSystem>(std::move(device), DrawMode::OnRequest));
    BuildScene(engine);
    render.DrawFrame();
    EXPECT_EQ(d.layers, c.layers) << c.w << "x" << c.h << (c.cpu ? " cpu" : " gpu");
  }
}

}  // namespace
}  // namespace sd
