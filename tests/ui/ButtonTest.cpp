// Buttons: scripted clicks call the wired operation only when the button and every canvas group
// above it allow it; press and disabled looks; hold events for press-and-release controls.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "ui/UiTestScene.h"

namespace sd::uitest {
namespace {

// Plays scripted fingers against one button inside a panel with a canvas group, and counts the
// operations that the button's events call. The fixture wires a click counter to onClick; tests
// that need other events wire counters of their own. Child positions are relative to the parent,
// so the button covers 100 to 180 across and 100 to 140 down: the point 120,120 is on it and 10,10
// is off both button and panel. Fingers are queued first and take effect in the next Frame.
class ButtonClicks : public UiTestScene {
 public:
  ButtonClicks() {
    panel = &Element("Panel", 50, 50, 200, 150);
    group = &panel->AddComponent<CanvasGroup>();
    buttonObject = &Element("Button", 50, 50, 80, 40, panel);
    buttonObject->AddComponent<Image>();
    button = &buttonObject->AddComponent<Button>();
    target = &ClickTarget();
    Wire(button->onClick, *target);
  }
  SceneObject* panel = nullptr;
  CanvasGroup* group = nullptr;
  SceneObject* buttonObject = nullptr;
  Button* button = nullptr;
  UiClickTarget* target = nullptr;
};

TEST_F(ButtonClicks, ClickCallsTheOperationOnlyWhenEverythingAllowsIt) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas capture nothing and reach the scene through the
    // fixture reference. That is why the fixture's members are public.
    void (*setup)(ButtonClicks&);
    int expectedHits;
  } cases[] = {
      {"interactable button", [](ButtonClicks&) {}, 1},
      {"button not interactable", [](ButtonClicks& t) { t.button->interactable = false; }, 0},
      {"group not interactable", [](ButtonClicks& t) { t.group->interactable = false; }, 0},
      {"group lets touches through", [](ButtonClicks& t) { t.group->blocksRaycasts = false; }, 0},
      {"button switched off", [](ButtonClicks& t) { t.button->SetEnabled(false); }, 0},
      {"panel hidden", [](ButtonClicks& t) { t.panel->SetActive(false); }, 0},
      {"group fully transparent still clicks", [](ButtonClicks& t) { t.group->alpha = 0; }, 1},
  };
  for (const Case& k : cases) {
    // All cases share one scene, so whatever an earlier setup switched off is put back first.
    // Without this the hidden panel of the sixth case would also block the last one, which expects
    // a click.
    button->interactable = true;
    button->SetEnabled(true);
    panel->SetActive(true);
    group->interactable = group->blocksRaycasts = true;
    group->alpha = 1;
    target->hits = 0;
    k.setup(*this);
    Tap({120, 120});
    EXPECT_EQ(target->hits, k.expectedHits) << k.what;
  }
}

TEST_F(ButtonClicks, ReleaseAwayFromTheButtonDoesNotClick) {
  // Each phase gets its own frame, so the button sees the press, the move and the release one
  // after another.
  Finger(1, UiPointerPhase::Began, {120, 120});
  Frame();
  Finger(1, UiPointerPhase::Moved, {10, 10});
  Frame();
  Finger(1, UiPointerPhase::Ended, {10, 10});
  Frame();
  EXPECT_EQ(target->hits, 0);
}

TEST_F(ButtonClicks, CanceledTouchEndsTheHoldWithoutAClick) {
  UiClickTarget& ups = ClickTarget();
  // Counts releases apart from clicks: a cancelled touch must still send onUp, so that a hold
  // control lets go, but not onClick.
  Wire(button->onUp, ups);
  Finger(1, UiPointerPhase::Began, {120, 120});
  Frame();
  Finger(1, UiPointerPhase::Canceled, {120, 120});
  Frame();
  EXPECT_EQ(target->hits, 0);
  EXPECT_EQ(ups.hits, 1);
}

TEST_F(ButtonClicks, GroupSwitchedOffWhileHeldCancelsTheClick) {
  Finger(1, UiPointerPhase::Began, {120, 120});
  Frame();
  // The finger is lifted on the button, which would otherwise click, so the group has to be
  // checked at the release and not just at the press.
  group->interactable = false;
  Finger(1, UiPointerPhase::Ended, {120, 120});
  Frame();
  EXPECT_EQ(target->hits, 0);
}

TEST_F(ButtonClicks, CodeCallbacksRunAfterDataListenersAndPressHonoursInteractable) {
  std::vector<std::string> order;
  // Clears only listeners added from code; the wired counter stays, which the callback below
  // relies on when it expects hits to be 1 already.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(
      [&] { order.push_back(target->hits == 1 ? "code after data" : "code first"); });
  Tap({120, 120});
  ASSERT_EQ(order.size(), 1u);
  EXPECT_EQ(order[0], "code after data");
  button->interactable = false;
  // Calling Press from code obeys interactable as well, so the count stays at the 1 from the tap.
  button->Press();
  EXPECT_EQ(target->hits, 1);
}

TEST_F(ButtonClicks, HoldEventsFollowTheFinger) {
  UiClickTarget& downs = ClickTarget();
  UiClickTarget& ups = ClickTarget();
  Wire(button->onDown, downs);
  Wire(button->onUp, ups);
  Finger(3, UiPointerPhase::Began, {120, 120});
  Frame();
  EXPECT_EQ(downs.hits, 1);
  EXPECT_EQ(ups.hits, 0);
  EXPECT_TRUE(button->isPressed());
  // No Frame follows before the checks, so onUp has to fire inside SetActive itself.
  panel->SetActive(false);  // the panel closes under the finger: the hold ends
  EXPECT_EQ(ups.hits, 1);
  EXPECT_FALSE(button->isHeld());
}

TEST_F(ButtonClicks, EnterAndExitFollowFingersOverTheButton) {
  UiClickTarget& enters = ClickTarget();
  UiClickTarget& exits = ClickTarget();
  Wire(button->onEnter, enters);
  Wire(button->onExit, exits);
  Finger(1, UiPointerPhase::Began, {10, 10});
  Frame();
  Finger(1, UiPointerPhase::Moved, {120, 120});  // slides onto the button
  Frame();
  EXPECT_EQ(enters.hits, 1);
  EXPECT_TRUE(button->isHovered());
  EXPECT_FALSE(button->isPressed()) << "it did not go down on the button";
  Finger(2, UiPointerPhase::Began, {125, 125});  // a second finger: still one enter
  Frame();
  // The second finger is still on the button, so lifting the first is no exit. Enter and exit mark
  // the change between no finger and at least one.
  Finger(1, UiPointerPhase::Ended, {120, 120});
  Frame();
  EXPECT_EQ(enters.hits, 1);
  EXPECT_EQ(exits.hits, 0);
  Finger(2, UiPointerPhase::Moved, {10, 10});  // slides off
  Frame();
  EXPECT_EQ(exits.hits, 1);
  EXPECT_FALSE(button->isHovered());
}

TEST_F(ButtonClicks, PressedAndDisabledLooksTintTheImage) {
  auto* image = buttonObject->GetComponent<Image>();
  image->color = {1, 1, 1, 1};
  button->pressedColor = {0.5f, 0.5f, 0.5f, 1};
  button->disabledColor = {1, 0, 0, 1};
  Frame();
  EXPECT_EQ(device.At(120, 120).r, 255);
  Finger(1, UiPointerPhase::Began, {120, 120});
  Frame();
  // The tint multiplies the white image: 1 x 0.5 x 255 = 127.5, so 128 give or take 1.
  EXPECT_NEAR(device.At(120, 120).r, 128, 1) << "pressed";
  Finger(1, UiPointerPhase::Ended, {120, 120});
  group->interactable = false;
  Frame();
  Pixel p = device.At(120, 120);
  EXPECT_EQ(p.r, 255) << "disabled by the group";
  // Red is 255 for plain white too; only the missing green shows that the disabled colour was
  // used.
  EXPECT_EQ(p.g, 0);
}

}  // namespace
}  // namespace sd::uitest
