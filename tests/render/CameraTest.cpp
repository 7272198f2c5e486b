// Camera conversions at the screen shapes the game meets: 4:3 to 21:9 fill the screen with
// more or less world across, narrower or wider ones get bars; nothing is ever stretched.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Viewport.h"

namespace sd {
namespace {

TEST(CameraTest, ConversionsAtEveryScreenShape) {
  Engine engine;
  SceneObject& o = engine.CreateObject("Main Camera");
  o.tag = "MainCamera";
  o.transform().SetPosition({3, -2, -10});
  auto& cam = o.AddComponent<Camera>();
  cam.orthographicSize = 5;
  ASSERT_EQ(Camera::main(), &cam);

  const struct {
    int w, h;
    Rect viewport;  // expected view rectangle in pixels
  } cases[] = {
      {1280, 720, {0, 0, 1280, 720}},     // 16:9
      {1024, 768, {0, 0, 1024, 768}},     // 4:3
      {2520, 1080, {0, 0, 2520, 1080}},   // 21:9
      {1000, 1000, {0, 125, 1000, 750}},  // square: bars above and below
      {3200, 900, {550, 0, 2100, 900}},   // 32:9: bars left and right
  };
  for (const auto& c : cases) {
    Screen::SetSize(c.w, c.h);
    const Rect v = Viewport::Current();
    EXPECT_EQ(v.x, c.viewport.x) << c.w << "x" << c.h;
    EXPECT_EQ(v.y, c.viewport.y) << c.w << "x" << c.h;
    EXPECT_EQ(v.width, c.viewport.width) << c.w << "x" << c.h;
    EXPECT_EQ(v.height, c.viewport.height) << c.w << "x" << c.h;
    const Rect b = cam.worldBounds();
    EXPECT_FLOAT_EQ(b.height, 10) << "the view is always 2 x orthographicSize high";
    EXPECT_FLOAT_EQ(b.width / b.height, v.width / v.height) << "square pixels";
    // The top-left of the view is the top-left of the world bounds; the centre is the camera.
    const Vec2 tl = cam.WorldToScreenPoint({b.x, b.y + b.height});
    EXPECT_NEAR(tl.x, v.x, 1e-3);
    EXPECT_NEAR(tl.y, v.y, 1e-3);
    const Vec2 mid = cam.ScreenToWorldPoint(v.center());
    EXPECT_NEAR(mid.x, 3, 1e-4);
    EXPECT_NEAR(mid.y, -2, 1e-4);
    const Vec2 p{4.25f, 1.5f};
    const Vec2 back = cam.ScreenToWorldPoint(cam.WorldToScreenPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
    const Vec2 vp = cam.WorldToViewportPoint(p);
    const Vec2 again = cam.ViewportToWorldPoint(vp);
    EXPECT_NEAR(again.x, p.x, 1e-4);
    EXPECT_NEAR(again.y, p.y, 1e-4);
  }
  Screen::SetSize(1280, 720);
  // Viewport y is up: the top of the world bounds is viewport y 1.
  EXPECT_NEAR(cam.WorldToViewportPoint({3, 3}).y, 1, 1e-5);
}

TEST(CameraTest, MainPrefersTheTaggedActiveCamera) {
  Engine engine;
  auto& other = engine.CreateObject("Other").AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &other) << "any active camera when none is tagged";
  SceneObject& mainObj = engine.CreateObject("Main");
  mainObj.tag = "MainCamera";
  auto& tagged = mainObj.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &tagged);
  mainObj.SetActive(false);
  EXPECT_EQ(Camera::main(), &other);
  other.SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace sd
