// Canvas group alpha multiplies into what its children draw.
#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "ui/UiTestScene.h"

namespace sd::uitest {
namespace {

// Checks that canvas group alpha multiplies down the hierarchy into the drawn pixels, first as
// alpha over a transparent background and then as brightness over black.
class CanvasGroupFade : public UiTestScene {};

TEST_F(CanvasGroupFade, AlphaScalesTheDrawnAlphaOfChildren) {
  SceneObject& panel = Element("Panel", 0, 0, 200, 200);
  CanvasGroup& outer = panel.AddComponent<CanvasGroup>();
  SceneObject& box = Element("Box", 10, 10, 50, 50, &panel);
  box.AddComponent<Image>().color = {1, 1, 1, 1};
  struct Case {
    float outerAlpha, innerAlpha;
    // The product of both groups times 255: 0.5 x 0.5 x 255 = 63.75, which rounds to 64.
    int expectedAlpha;  // of the pixel over a transparent background
  } cases[] = {{1, 1, 255}, {0.5f, 1, 128}, {0.5f, 0.5f, 64}, {0, 1, 0}};
  // This group sits on the same object as the image, so a group has to fade its own object as well
  // as its children.
  CanvasGroup& inner = box.AddComponent<CanvasGroup>();
  for (const Case& k : cases) {
    outer.alpha = k.outerAlpha;
    inner.alpha = k.innerAlpha;
    Frame();
    EXPECT_NEAR(device.At(30, 30).a, k.expectedAlpha, 1) << k.outerAlpha << " x " << k.innerAlpha;
  }
}

TEST_F(CanvasGroupFade, HalfAlphaOverOpaqueBlackGivesHalfBrightness) {
  SceneObject& panel = Element("Panel", 0, 0, 100, 100);
  panel.AddComponent<CanvasGroup>().alpha = 0.5f;
  Element("White", 0, 0, 100, 100, &panel).AddComponent<Image>().color = {1, 1, 1, 1};
  // Black is cleared by hand and the engine is run directly, so the image blends over it: 0.5 x 1
  // + 0.5 x 0 = 0.5, or about 128.
  device.Clear(Color::Black());
  engine.Frame(1.0f / 60);
  Pixel p = device.At(50, 50);
  EXPECT_NEAR(p.r, 128, 1);
  EXPECT_NEAR(p.g, 128, 1);
  EXPECT_NEAR(p.b, 128, 1);
}

}  // namespace
}  // namespace sd::uitest
