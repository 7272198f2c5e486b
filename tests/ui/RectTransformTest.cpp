// Canvas scaling and rectangle placement from anchors, pivot, size and offset.
#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/UiTestScene.h"

namespace sd::uitest {
namespace {

// Checks canvas scaling and rectangle placement, first as plain calculations on a lone Canvas or
// RectTransform, then in a live scene. The first two tests run tables of cases and need no engine.
// The RectLayout tests build elements, call Layout or Frame, and then compare screen rectangles
// and Raycast results. Placement is computed with y up while screen rectangles have y down, so the
// scene tests cover that flip too.
TEST(CanvasScale, BlendsWidthAndHeightRatiosInLogSpace) {
  struct Case {
    int w, h;
    // A match of 0 uses the width ratio alone and 1 the height ratio alone. In between, the ratios
    // blend as powers: 3840x1080 gives ratios 2 and 1, so 0.5 yields the square root of 2, about
    // 1.414, where a linear blend would yield 1.5.
    float match, expected;
  } cases[] = {
      {1920, 1080, 0.5f, 1},
      {960, 540, 0.0f, 0.5f},
      {3840, 1080, 0.0f, 2},
      {3840, 1080, 1.0f, 1},
      {3840, 1080, 0.5f, std::sqrt(2.0f)},
      {1280, 2400, 1.0f, 2400.0f / 1080},  // a portrait phone matched by height
  };
  Canvas c;
  c.referenceResolution = {1920, 1080};
  for (const Case& k : cases) {
    c.matchWidthOrHeight = k.match;
    EXPECT_NEAR(c.ScaleFactorFor(k.w, k.h), k.expected, 1e-4f)
        << k.w << "x" << k.h << " match " << k.match;
  }
}

TEST(RectTransformPlacement, AnchorsPivotSizeAndOffset) {
  const Rect parent{0, 0, 200, 100};
  struct Case {
    const char* what;
    // The anchors mark a span of the parent, sizeDelta is added to that span, and the pivot is the
    // point of the box that the offset places. For "offset from centre" the anchor point (100, 50)
    // moves to (110, 45), and half of 40x20 comes off, giving (90, 35). For "stretch with margins"
    // the full 200x100 span shrinks to 180x90.
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect expected;  // canvas space, y up
  } cases[] = {
      {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 20}, {0, 0}, {80, 40, 40, 20}},
      {"offset from centre",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {40, 20},
       {10, -5},
       {90, 35, 40, 20}},
      {"top-left corner, pivot top-left",
       {0, 1},
       {0, 1},
       {0, 1},
       {30, 10},
       {5, -5},
       {5, 85, 30, 10}},
      {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {10, 5, 180, 90}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 15}, {0, 0}, {0, 0, 200, 15}},
      {"right half", {0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {100, 0, 100, 100}},
  };
  for (const Case& k : cases) {
    RectTransform rt;
    rt.anchorMin = k.anchorMin;
    rt.anchorMax = k.anchorMax;
    rt.pivot = k.pivot;
    rt.sizeDelta = k.sizeDelta;
    rt.anchoredPosition = k.anchoredPosition;
    Rect r = rt.ComputeLocalRect(parent);
    EXPECT_FLOAT_EQ(r.x, k.expected.x) << k.what;
    EXPECT_FLOAT_EQ(r.y, k.expected.y) << k.what;
    EXPECT_FLOAT_EQ(r.width, k.expected.width) << k.what;
    EXPECT_FLOAT_EQ(r.height, k.expected.height) << k.what;
  }
}

class RectLayout : public UiTestScene {};

TEST_F(RectLayout, ScreenRectFollowsCanvasScaleAndNesting) {
  Screen::SetSize(800, 600);  // twice the reference: one canvas unit is two pixels
  SceneObject& panel = Element("Panel", 100, 50, 200, 100);
  auto& inner = engine.CreateObject("Inner").AddComponent<RectTransform>();
  inner.gameObject().transform().SetParent(&panel.transform(), false);
  // The anchors span half of the panel's 200 units, so with a sizeDelta.x of 0 the strip is 100
  // units or 200 pixels wide and starts at pixel 200 + 200 = 400.
  inner.anchorMin = {0.5f, 0};
  inner.anchorMax = {1, 0};
  inner.pivot = {0, 0};
  inner.sizeDelta = {0, 20};  // the lower right quarter strip of the panel, 20 units tall
  ui->Layout();
  Rect p = panel.GetComponent<RectTransform>()->screenRect();
  EXPECT_FLOAT_EQ(p.x, 200);
  EXPECT_FLOAT_EQ(p.y, 100);
  EXPECT_FLOAT_EQ(p.width, 400);
  EXPECT_FLOAT_EQ(p.height, 200);
  Rect i = inner.screenRect();
  EXPECT_FLOAT_EQ(i.x, 400);
  EXPECT_FLOAT_EQ(i.y, 260);  // panel bottom (300) minus 20 units
  EXPECT_FLOAT_EQ(i.width, 200);
  EXPECT_FLOAT_EQ(i.height, 40);
}

TEST_F(RectLayout, InactiveCanvasOrElementIsNotHit) {
  SceneObject& box = Element("Box", 0, 0, 50, 50);
  box.AddComponent<Image>();
  ui->Layout();
  EXPECT_EQ(ui->Raycast({10, 10}), &box);
  canvasObject->SetActive(false);
  ui->Layout();
  EXPECT_EQ(ui->Raycast({10, 10}), nullptr);
  // The canvas is switched on again so that the next miss can only come from the inactive box.
  canvasObject->SetActive(true);
  box.SetActive(false);
  ui->Layout();
  EXPECT_EQ(ui->Raycast({10, 10}), nullptr);
}

TEST_F(RectLayout, LocalScaleGrowsWhatIsDrawnAndHitAroundThePivot) {
  SceneObject& button = Element("Button", 100, 100, 40, 40);
  button.GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
  button.GetComponent<RectTransform>()->anchoredPosition = {120,
                                                            -120};  // centre stays at (120, 120)
  button.AddComponent<Image>();
  SceneObject& child = Element("Icon", 0, 0, 10, 10, &button);
  child.AddComponent<Image>();
  // The half size grows from 20 to 40 around (120, 120), so the drawn box spans 80 to 160 on both
  // axes while the layout box stays at 100 to 140.
  button.transform().SetLocalScale({2, 2, 1});
  // A full Frame is needed rather than Layout, as a drawn pixel is checked below.
  Frame();
  Rect r = button.GetComponent<RectTransform>()->screenRect();
  EXPECT_FLOAT_EQ(r.x, 80);
  EXPECT_FLOAT_EQ(r.width, 80);
  EXPECT_EQ(ui->Raycast({85, 150}), &button)
      << "outside the layout rectangle, inside the drawn one";
  EXPECT_GT(device.At(85, 150).a, 0);
  Rect c = child.GetComponent<RectTransform>()->screenRect();
  EXPECT_FLOAT_EQ(c.x, 80) << "children scale with their parent";
  EXPECT_FLOAT_EQ(c.width, 20);
}

}  // namespace
}  // namespace sd::uitest
