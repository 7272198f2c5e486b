// The on-screen controls under several fingers: one thumb holds right while the other presses
// jump, and both act in the same frame; a finger that lands on a button and slides onto another
// never presses that one. Also when the controls show, and the least size they keep.
#include <gtest/gtest.h>

#include "platform/app/InputUiBridge.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platformer/BtnDartUI.h"
#include "platformer/ControllerInput.h"
#include "platformer/CooldownBtn.h"
#include "platformer/GlobalValue.h"
#include "platformer/OnScreenControls.h"
#include "platformer/PlaySceneSupport.h"

namespace {

using platformer::ControllerInput;

// Drives the on-screen buttons with simulated fingers and looks at what reaches the character. The
// constructor adds the input bridge and the UI system to the engine, and Controls() builds a
// canvas whose two buttons call ControllerInput. Each test then begins, moves or ends touches by
// finger number and steps the engine before checking the relay, the hero or the press counters.
class TouchControlsTest : public platformertest::PlaySceneTest {
 protected:
  // Screen points with y counted from the top. With 150-px buttons, Right covers x 25 to 175 and
  // Jump x 1105 to 1255, both y 545 to 695, so kWorld touches neither.
  static constexpr sd::Vec2 kRight{100, 620}, kJump{1180, 620}, kWorld{640, 300};

  TouchControlsTest() {
    // Must equal the canvas's reference resolution, or a canvas unit would no longer be one pixel
    // and the touch points would miss the buttons.
    sd::Screen::SetSize(1280, 720);
    engine().AddSystem(std::make_unique<sd::InputUiBridge>());
    engine().AddSystem(std::make_unique<sd::UiSystem>());
  }
  // The flag is static and would carry over into later tests; resetting it here also covers a test
  // that stops early on a failed assertion.
  ~TouchControlsTest() override { platformer::OnScreenControls::forced = false; }

  // A 150-px button centred on a screen point (canvas units are pixels here), wired like the
  // play scene's: down and up call the input relay.
  static sd::Button& Control(sd::SceneObject& canvas, const char* name, sd::Vec2 centre) {
    sd::SceneObject& o = sd::CreateObject(name);
    o.transform().SetParent(&canvas.transform(), false);
    auto& rect = o.AddComponent<sd::RectTransform>();
    // Both anchors sit in the bottom left corner, so the position counts upwards from there: a
    // screen y of 620 becomes 720 - 620 = 100.
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.anchoredPosition = {centre.x, 720 - centre.y};
    rect.sizeDelta = {150, 150};
    o.AddComponent<sd::Image>();
    return o.AddComponent<sd::Button>();
  }
  sd::SceneObject& Controls() {
    sd::SceneObject& canvas = sd::CreateObject("Controls");
    canvas.AddComponent<sd::Canvas>().referenceResolution = {1280, 720};
    sd::Button& right = Control(canvas, "Right", kRight);
    right.onDown.AddListener([] { ControllerInput::Instance->MoveRight(); });
    right.onUp.AddListener([] { ControllerInput::Instance->StopMove(); });
    sd::Button& jump = Control(canvas, "Jump", kJump);
    jump.onDown.AddListener([this] {
      ++jumpPresses;
      ControllerInput::Instance->Jump();
    });
    jump.onUp.AddListener([] { ControllerInput::Instance->JumpOff(); });
    jump.onClick.AddListener([this] { ++jumpClicks; });
    return canvas;
  }
  int jumpPresses = 0, jumpClicks = 0;
};

TEST_F(TouchControlsTest, OneThumbHoldsRightWhileTheOtherJumpsInTheSameFrame) {
  StartLevel();
  Controls();
  Step();
  const float x0 = Hero().transform().position().x;
  keys().BeginTouch(0, kRight);
  Step(10);
  EXPECT_TRUE(ControllerInput::Instance->isMovingRight);
  EXPECT_GT(Hero().transform().position().x, x0 + 0.1f);
  // Makes sure the jump below starts from the ground and is not the air jump.
  ASSERT_TRUE(Hero().isGrounded());
  keys().BeginTouch(1, kJump);
  Step();
  EXPECT_EQ(jumpPresses, 1);
  EXPECT_GT(Hero().velocity.y, 5);     // jumped in this frame
  EXPECT_FLOAT_EQ(Hero().input.x, 1);  // and still running right
  EXPECT_TRUE(sd::UiSystem::IsPointerOverUI(0));
  EXPECT_TRUE(sd::UiSystem::IsPointerOverUI(1));
  keys().EndTouch(1, kJump);
  Step(5);
  EXPECT_TRUE(ControllerInput::Instance->isMovingRight);  // the other thumb still holds right
  keys().EndTouch(0, kRight);
  Step();
  EXPECT_FALSE(ControllerInput::Instance->isMovingRight);
  EXPECT_FLOAT_EQ(Hero().input.x, 0);
}

TEST_F(TouchControlsTest, AFingerThatLandsOnAButtonNeverPressesAnotherOrTheWorld) {
  StartLevel();
  Controls();
  Step();
  keys().BeginTouch(0, kRight);
  Step();
  // Each point gets its own step, so the UI handles the finger over open screen before it reaches
  // the jump button.
  for (sd::Vec2 p : {kWorld, kJump}) {  // slides over open screen onto the jump button
    keys().MoveTouch(0, p);
    Step();
  }
  EXPECT_EQ(jumpPresses, 0);
  keys().EndTouch(0, kJump);
  Step();
  EXPECT_EQ(jumpPresses, 0);
  EXPECT_EQ(jumpClicks, 0);
  EXPECT_FALSE(ControllerInput::Instance->isMovingRight);  // the right button let go
}

TEST_F(TouchControlsTest, TheControlsShowOnATouchScreenOrWhenAskedAndKeepTheirTouchSize) {
  struct Case {
    bool forced, touched;
    bool shown;
  } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}};
  for (const Case& c : cases) {
    platformer::OnScreenControls::forced = c.forced;
    StartLevel();
    sd::SceneObject& canvas = Controls();
    sd::SceneObject& holder = sd::CreateObject("Holder");
    holder.transform().SetParent(&canvas.transform(), false);
    holder.SetActive(false);
    // The component sits on its own active object, because the holder it has to show starts
    // inactive.
    sd::SceneObject& host = sd::CreateObject("Host");
    auto& shower = host.AddComponent<platformer::OnScreenControls>();
    shower.controls = &holder;
    Step(2);
    if (c.touched) {
      keys().BeginTouch(3, kWorld);
      Step();
      keys().EndTouch(3, kWorld);
    }
    // The finger is already up here, so the controls must stay shown after the touch ends.
    Step(2);
    EXPECT_EQ(holder.activeSelf(), c.shown) << c.forced << c.touched;
  }
  // 9 mm: 57 px at 160 dpi and below, more on denser screens.
  EXPECT_NEAR(platformer::OnScreenControls::MinButtonPixels(96), 56.7f, 0.1f);
  // 9 / 25.4 * 160 gives 56.7 px. At 96 dpi the same sum would give only 34, so densities under
  // 160 count as 160.
  EXPECT_NEAR(platformer::OnScreenControls::MinButtonPixels(160), 56.7f, 0.1f);
  EXPECT_NEAR(platformer::OnScreenControls::MinButtonPixels(480), 170.1f, 0.1f);
}

}  // namespace

namespace {

// Adds no UI systems: the buttons are worked by direct calls, keys and passing time.
class ControlButtonsTest : public platformertest::PlaySceneTest {};

TEST_F(ControlButtonsTest, TheDodgeButtonRefusesPressesAndTheKeyDuringItsCooldown) {
  StartLevel();
  platformer::GlobalValue::UpgradeItemPower("doggeRecharge", 1);
  sd::SceneObject& o = sd::CreateObject("Dodge");
  auto& dodge = o.AddComponent<platformer::CooldownBtn>();
  Step();
  EXPECT_FLOAT_EQ(dodge.coolDown, 2);  // 3 s less the upgrade
  int dodges = 0;
  auto pressAndCount = [&](bool key) {
    // Ends any dodge still running, so that isDogging after the step can only come from this
    // press.
    Hero().StopDogge();
    if (key)
      keys().TapKey("left shift");
    else
      dodge.OnBtnPress();
    Step();
    dodges += Hero().isDogging ? 1 : 0;
  };
  pressAndCount(false);
  EXPECT_EQ(dodges, 1);
  StepSeconds(1);
  pressAndCount(false);
  pressAndCount(true);
  EXPECT_EQ(dodges, 1);  // both refused during the 2 s
  // About 2.1 s after the accepted dodge but only 1.1 s after the refused presses, so this also
  // shows that a refused press does not restart the cooldown.
  StepSeconds(1.1f);
  pressAndCount(true);
  EXPECT_EQ(dodges, 2);
}

TEST_F(ControlButtonsTest,
       AnEmptyDartStockRefillsOneDartAfterThreeSecondsAndTheCountTurnsRedWhenFull) {
  StartLevel();
  platformer::GlobalValue::Bullets(0);
  sd::SceneObject& o = sd::CreateObject("DartButton");
  auto& button = o.AddComponent<platformer::BtnDartUI>();
  button.dartTxt = &o.AddComponent<sd::Text>();
  button.image = &o.AddComponent<sd::Image>();
  Step();
  StepSeconds(1.5f);
  EXPECT_NEAR(button.image->fillAmount, 0.5f, 0.05f);
  EXPECT_EQ(platformer::GlobalValue::Bullets(), 0);
  StepSeconds(1.6f);
  EXPECT_EQ(platformer::GlobalValue::Bullets(), 1);  // exactly one
  // Longer than a whole refill, yet the count stays at 1: the refill runs only while the stock is
  // empty.
  StepSeconds(3.5f);
  EXPECT_EQ(platformer::GlobalValue::Bullets(), 1);
  EXPECT_FLOAT_EQ(button.image->fillAmount, 1);
  platformer::GlobalValue::Bullets(platformer::GlobalValue::getDartLimited());
  Step();
  EXPECT_TRUE(button.dartTxt->color == (sd::Color{1, 0, 0, 1}));
}

}  // namespace
