// The dodge's cooldown and the free dart hold whatever device plays: on a keyboard alone (no
// on-screen controls in the scene) the dodge key waits out the cooldown, is refused while the
// level is not being played (the intro, a conversation, a character held by an arena), and an
// empty dart stock still gets its free dart.
#include <gtest/gtest.h>

#include "platformer/ControllerInput.h"
#include "platformer/GlobalValue.h"
#include "platformer/PlaySceneSupport.h"

namespace {

using platformer::GameState;
using platformer::GlobalValue;

class DodgeAndDartRulesTest : public platformertest::PlaySceneTest {
 protected:
  float X() { return Hero().transform().position().x; }
  // Taps the dodge key (or the gamepad's left shoulder) `taps` times, one every `gap` frames,
  // and returns how far the character got in 1.6 s from the first tap.
  float DodgeDistance(int taps, int gap, bool gamepad) {
    StartLevel();
    const float start = X();
    for (int frame = 0; frame < 96; ++frame) {
      const bool tap = frame % gap == 0 && frame / gap < taps;
      if (tap && gamepad) keys().PressGamepadButton("leftshoulder");
      if (tap && !gamepad) keys().TapKey("left shift");
      Step();
      if (tap && gamepad) keys().ReleaseGamepadButton("leftshoulder");
    }
    return X() - start;
  }
};

TEST_F(DodgeAndDartRulesTest, FiveTapsOfTheDodgeKeyInOnePointSixSecondsGoNoFurtherThanOne) {
  for (bool gamepad : {false, true}) {
    const float one = DodgeDistance(1, 19, gamepad);
    EXPECT_GT(one, 4) << gamepad;  // 20 units/s for 0.25 s
    const float five = DodgeDistance(5, 19, gamepad);
    EXPECT_LE(five, one + 0.01f) << (gamepad ? "gamepad" : "keyboard");
  }
}

TEST_F(DodgeAndDartRulesTest, TheDodgeKeyDoesNothingWhileTheLevelIsNotPlayed) {
  enum class When { Intro, Conversation, HeldByAnArena };
  struct Case {
    const char* what;
    When when;
  } cases[] = {{"the level's intro", When::Intro},
               {"a conversation", When::Conversation},
               {"held by an arena", When::HeldByAnArena}};
  for (const Case& c : cases) {
    if (c.when == When::Intro) {
      LoadPlayScene();
    } else {
      StartLevel();
      if (c.when == When::Conversation) Game().State = GameState::Waiting;  // as a dialog sets it
      if (c.when == When::HeldByAnArena) Hero().PausePlayer(true);
    }
    Step(10);
    const float start = X();
    keys().TapKey("left shift");
    bool dodged = false;
    for (int i = 0; i < 30; ++i) {
      Step();
      dodged = dodged || Hero().isDogging;
    }
    EXPECT_FALSE(dodged) << c.what;
    EXPECT_NEAR(X(), start, 0.05f) << c.what;
  }
}

TEST_F(DodgeAndDartRulesTest, AnEmptyStockGetsItsFreeDartWithoutTheOnScreenControls) {
  StartLevel();
  GlobalValue::Bullets(0);
  StepSeconds(2.8f);
  EXPECT_EQ(GlobalValue::Bullets(), 0);
  StepSeconds(0.4f);
  EXPECT_EQ(GlobalValue::Bullets(), 1);
  StepSeconds(4);
  EXPECT_EQ(GlobalValue::Bullets(), 1);  // one, and none while the stock is not empty
}

}  // namespace
