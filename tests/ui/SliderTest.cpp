// Sliders: value clamping and rounding, the fill following the value, and dragging.
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "ui/UiTestScene.h"

namespace sd::uitest {
namespace {

// Drives a slider from code and by finger. The fixture builds a bar over x 100 to 300 and y 100 to
// 120, with a stretched child as the slider's fill and a click target that counts onValueChanged.
// Tests set the value or send touches, then read the value, the count or the drawn pixels.
class SliderBar : public UiTestScene {
 protected:
  SliderBar() {
    SceneObject& bar = Element("Bar", 100, 100, 200, 20);
    bar.AddComponent<Image>().color = {0.2f, 0.2f, 0.2f, 1};
    slider = &bar.AddComponent<Slider>();
    SceneObject& fill = Element("Fill", 0, 0, 0, 0, &bar);
    fill.GetComponent<RectTransform>()->StretchToParent();
    fill.AddComponent<Image>().color = {0, 1, 0, 1};
    slider->fillRect = fill.GetComponent<RectTransform>();
    changes = &ClickTarget();
    Wire(slider->onValueChanged, *changes);
  }
  Slider* slider = nullptr;
  UiClickTarget* changes = nullptr;
};

TEST_F(SliderBar, SetValueClampsRoundsAndReportsChanges) {
  slider->minValue = 0;
  slider->maxValue = 180;  // a song length in seconds
  struct Case {
    bool whole;
    float set, expected;
  } cases[] = {
      {false, 90, 90}, {false, -5, 0}, {false, 500, 180}, {true, 12.6f, 13}, {true, 13.2f, 13}};
  int expectedChanges = 0;
  float last = slider->value;
  for (const Case& k : cases) {
    slider->wholeNumbers = k.whole;
    slider->SetValue(k.set);
    EXPECT_FLOAT_EQ(slider->value, k.expected) << k.set;
    // A report is due only when the clamped and rounded result differs from the one before: 12.6
    // gives 13, and 13.2 gives 13 again, so the last case adds none.
    if (k.expected != last) ++expectedChanges;
    last = k.expected;
  }
  EXPECT_EQ(changes->hits, expectedChanges);
}

TEST_F(SliderBar, FillFollowsTheValueSetFromCode) {
  slider->value = 0.45f / 0.9f;  // the title menu's loading bar at half way
  Frame();
  // Half of the 200-pixel bar ends at x 200, so 195 and 205 sit on either side of the edge.
  EXPECT_EQ(device.At(195, 110).g, 255);
  EXPECT_EQ(device.At(205, 110).g, 51) << "beyond the value: the bar's background";
  slider->value = 2;  // out of range reads as full
  Frame();
  EXPECT_EQ(device.At(298, 110).g, 255);
}

TEST_F(SliderBar, DraggingSetsTheValueOnlyWhenInteractable) {
  Finger(1, UiPointerPhase::Began, {150, 110});
  Frame();
  EXPECT_NEAR(slider->value, 0.25f, 1e-4f);
  // x 400 is past the bar's end at 300, yet the finger that began on the bar still drives it, up
  // to the maximum.
  Finger(1, UiPointerPhase::Moved, {400, 110});
  Frame();
  EXPECT_FLOAT_EQ(slider->value, 1);
  Finger(1, UiPointerPhase::Ended, {400, 110});
  Frame();
  slider->interactable = false;
  // On an interactable slider this tap would give 0.1.
  Tap({120, 110});
  EXPECT_FLOAT_EQ(slider->value, 1);
}

}  // namespace
}  // namespace sd::uitest
