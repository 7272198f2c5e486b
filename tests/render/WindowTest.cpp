// The window on SDL's off-screen video driver (no display needed): software drawing into it,
// focus changes, the fullscreen keys, quit, and the renderer choice rules.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>  // the test build has no SDL include path of its own

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

namespace sd {
namespace {

// Each fixture test opens a 400 x 300 window with the software renderer and then works through
// SDL's real event queue: the Push helpers put made-up events in, PollEvents takes them out, and
// the effects are read back from the window, Application and the engine. Drawing tests take a
// render device from the window and compare captured pixels. Focus and screen size are
// process-wide, so TearDown puts them back. A machine without the off-screen driver skips these
// tests. The two plain tests at the end check the renderer choice without opening a window.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL picks its video driver while the video subsystem starts, so the hint has to be set
    // before the init call.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no off-screen video driver";
    std::string error;
    window = Window::Open({.width = 400, .height = 300, .renderer = RendererKind::Software}, error);
    if (!window) GTEST_SKIP() << error;
  }
  void TearDown() override {
    // The window must go before the subsystem that owns it is shut down. A skipped SetUp also ends
    // up here with a null pointer, which reset accepts.
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    Application::SetFocused(true);
    Screen::SetSize(1280, 720);
  }
  // SDL_PushEvent copies the event into the queue, so a local passed by value is enough.
  void Push(SDL_Event e) { SDL_PushEvent(&e); }
  void PushWindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window->id();
    e.window.event = what;
    Push(e);
  }
  // Queues a key press without a matching release. The modifiers travel inside the event, so
  // Alt+Enter needs no separate Alt press.
  void PushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = window->id();
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    Push(e);
  }

  Engine engine;
  std::unique_ptr<Window> window;
};

TEST_F(WindowTest, DrawsInSoftwareAndSetsTheScreenSize) {
  auto device = window->CreateRenderDevice();
  ASSERT_TRUE(device);
  EXPECT_EQ(window->rendererKind(), RendererKind::Software);
  EXPECT_EQ(Screen::width(), 400);
  EXPECT_EQ(Screen::height(), 300);
  auto& rs =
      engine.AddSystem(std::make_unique<RenderSystem>(std::move(device), DrawMode::EveryFrame));
  // The request must come before Frame, because it is the next drawn frame that gets captured.
  rs.CaptureNextFrame();
  engine.Frame(1.0f / 60);
  EXPECT_EQ(rs.lastCapture().width, 400);
  // At packs a pixel as red, green, blue, alpha from the high byte down, so 0x000000ff is opaque
  // black.
  EXPECT_EQ(rs.lastCapture().At(10, 10), 0x000000ffu) << "no camera: black";
}

// Opaque copies into a window are kept in the window's own pixel format (a faster stretch); the
// picture is the one an off-screen target of the texture's format shows.
TEST_F(WindowTest, OpaqueCopiesShowTheSamePictureAsOffScreen) {
  auto device = window->CreateRenderDevice();
  ASSERT_TRUE(device);
  auto offscreen = RenderSystem::CreateHeadless(400, 300);
  ASSERT_TRUE(offscreen);
  std::vector<uint8_t> rgba(30 * 20 * 4);
  // Each channel follows its own pattern, so a swapped channel or a shifted texel changes the
  // picture. Red, for example, grows by 28 per texel and wraps at 256. Alpha stays 255, which
  // makes the opaque flag below true.
  for (size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = static_cast<uint8_t>(i * 7);
    rgba[i + 1] = static_cast<uint8_t>(i / 5);
    rgba[i + 2] = static_cast<uint8_t>(255 - i % 251);
    rgba[i + 3] = 255;
  }
  std::string pictures[2];
  // Both targets are 400 x 300 and get the same calls, so their pixels can be compared byte for
  // byte.
  RenderDevice* devices[2] = {device.get(), &offscreen->device()};
  for (int d = 0; d < 2; ++d) {
    auto texture = devices[d]->CreateTexture(30, 20, rgba.data());
    ASSERT_TRUE(texture);
    DrawQuad q;
    q.texture = texture.get();
    q.source = {0, 0, 30, 20};
    q.opaque = true;
    devices[d]->Clear({0, 0, 0, 1});
    // The first copy enlarges 30 x 20 texels to 200 x 130 from a fractional position and is cut by
    // the left edge. The second is just one pixel larger than its source each way, where a small
    // difference in rounding would show.
    for (const Rect& dest : {Rect{-20.5f, 10.2f, 200, 130}, Rect{150, 140, 31, 21}}) {
      q.dest = dest;
      devices[d]->Draw(q);
    }
    int w = 0, h = 0;
    ASSERT_TRUE(devices[d]->ReadPixels(pictures[d], w, h));
    for (size_t i = 3; i < pictures[d].size(); i += 4) pictures[d][i] = '\xff';  // alpha aside
  }
  // Compared inside EXPECT_TRUE so that a failure does not print two strings of 480,000 bytes.
  EXPECT_TRUE(pictures[0] == pictures[1]);
}

TEST_F(WindowTest, FocusFullscreenKeysAndQuit) {
  std::vector<bool> focusChanges;
  window->SetFocusCallback([&](bool f) { focusChanges.push_back(f); });
  int seen = 0;
  auto count = [&](const void*) { ++seen; };

  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  window->PollEvents(count);
  EXPECT_FALSE(Application::isFocused());
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);  // no change, no second call
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  window->PollEvents(count);
  EXPECT_TRUE(Application::isFocused());
  // Three focus events give two entries, since the repeated loss changed nothing.
  EXPECT_EQ(focusChanges, (std::vector<bool>{false, true}));

  // The toggles are checked against the state found here, so the test holds whichever mode the
  // window opened in.
  const bool before = window->fullscreen();
  PushKey(SDLK_F11);
  window->PollEvents(count);
  EXPECT_NE(window->fullscreen(), before);
  PushKey(SDLK_RETURN, KMOD_LALT);
  window->PollEvents(count);
  EXPECT_EQ(window->fullscreen(), before);
  PushKey(SDLK_RETURN);  // Enter alone is just a key
  window->PollEvents(count);
  EXPECT_EQ(window->fullscreen(), before);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  window->PollEvents(count);
  EXPECT_TRUE(window->quitRequested());
  // One quit event has to reach both the window's own flag and the engine's.
  EXPECT_TRUE(engine.quitRequested());
  // Seven events were pushed: three for focus, three keys and the quit. SDL may add its own, for
  // instance on a fullscreen switch, hence at least seven and not exactly seven.
  EXPECT_GE(seen, 7) << "every event reaches the input consumer";
}

TEST(RendererChoiceTest, PreferencesAndSoftwareGlNames) {
  RendererPreference p{};
  EXPECT_TRUE(ParseRendererPreference("software", p));
  EXPECT_EQ(p, RendererPreference::Software);
  EXPECT_TRUE(ParseRendererPreference("gpu", p));
  EXPECT_EQ(p, RendererPreference::Gpu);
  EXPECT_TRUE(ParseRendererPreference("auto", p));
  EXPECT_EQ(p, RendererPreference::Auto);
  EXPECT_FALSE(ParseRendererPreference("vulkan", p));

  // The AMD entry is the tricky one: its name mentions LLVM although it is hardware, so a match on
  // LLVM alone would misjudge it.
  const struct {
    const char* name;
    bool software;
  } names[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Gallium 0.4 on SWR", true},
      {"Software Rasterizer", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
  };
  for (const auto& n : names) EXPECT_EQ(IsSoftwareGlRenderer(n.name), n.software) << n.name;

  // An explicit preference settles the kind directly; this test starts no video driver before
  // asking.
  EXPECT_EQ(ChooseRenderer(RendererPreference::Gpu).kind, RendererKind::Accelerated);
  EXPECT_EQ(ChooseRenderer(RendererPreference::Software).kind, RendererKind::Software);
}

TEST(RendererChoiceTest, AutoWithoutAGpuDriverIsSoftware) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no off-screen video driver";
  // Auto has to look at the running video driver, so the subsystem is started first. The
  // off-screen driver counts as having no GPU.
  const RendererChoice c = ChooseRenderer(RendererPreference::Auto);
  EXPECT_EQ(c.kind, RendererKind::Software) << c.reason;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

}  // namespace
}  // namespace sd
