// The level screens: the head-up display's texts, the intro's level name and attempts, the
// game-over and finish panels (scrolls one by one, then the buttons), the loading percentage, and
// the sound and music buttons on the switches both modes share.
#include <gtest/gtest.h>

#include "platform/audio/SoundSwitches.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "platformer/Menu_GUI.h"
#include "platformer/Menu_Gamefinish.h"
#include "platformer/Menu_Gameover.h"
#include "platformer/Menu_StartScreen.h"
#include "platformer/PlaySceneSupport.h"
#include "platformer/SoundManager.h"

namespace {

using platformer::GlobalValue;
using platformer::MenuManager;

// The screens are built by hand: a test adds the component to a new object, points its text and
// object fields at fresh objects, then runs a frame or activates the panel and reads the result
// back.
class LevelScreensTest : public platformertest::PlaySceneTest {
 protected:
  // The returned reference is to a component held by the new scene object, so its address can be
  // stored in a screen's pointer field.
  static sd::Text& AddText(const char* name) {
    return sd::CreateObject(name).AddComponent<sd::Text>();
  }
};

TEST_F(LevelScreensTest, TheHudShowsScoreCoinsDartsAndLives) {
  StartLevel();
  auto& hud = sd::CreateObject("Hud").AddComponent<platformer::Menu_GUI>();
  hud.scoreText = &AddText("Score");
  hud.coinText = &AddText("Coins");
  hud.bulletText = &AddText("Darts");
  hud.liveTxt = &AddText("Lives");
  Game().Point = 42;
  GlobalValue::SavedCoins(75);
  GlobalValue::SaveLives(4);
  // The stock is shown against a maximum of 6, and 9 darts still read "6/6". The middle case has
  // to turn the colour back from the red of the full stock before it.
  struct Case {
    int darts;
    const char* text;
    bool red;
  } cases[] = {{6, "6/6", true}, {2, "2/6", false}, {9, "6/6", true}};
  for (const Case& c : cases) {
    GlobalValue::Bullets(c.darts);
    // The text follows the stock on a frame, so the check needs this step after the count changes.
    Step();
    EXPECT_EQ(hud.bulletText->text, c.text);
    // Zero green counts as red here; the other channels are not compared.
    EXPECT_EQ(hud.bulletText->color.g == 0, c.red) << c.text;
  }
  // The score is padded with zeros to seven digits, so 42 becomes "0000042".
  EXPECT_EQ(hud.scoreText->text, "0000042");
  EXPECT_EQ(hud.coinText->text, "75");
  EXPECT_EQ(hud.liveTxt->text, "4");
}

TEST_F(LevelScreensTest, TheIntroNamesTheLevelAndTheGameOverPanelCountsAttempts) {
  GlobalValue::Attempt(3);
  // Both cases run with 3 attempts stored, so the empty attempts line of level -1 comes from the
  // level number and not from a zero count.
  struct Case {
    int level;
    const char* world;
    const char* attempts;
  } cases[] = {{7, "LEVEL: 7", "ATTEMPTS: 3"}, {-1, "TEST GAMEPLAY", ""}};
  for (const Case& c : cases) {
    GlobalValue::levelPlaying = c.level;
    auto& intro = sd::CreateObject("Intro").AddComponent<platformer::Menu_StartScreen>();
    intro.worldTxt = &AddText("World");
    intro.attempts = &AddText("Attempts");
    Step();
    EXPECT_EQ(intro.worldTxt->text, c.world);
    EXPECT_EQ(intro.attempts->text, c.attempts);
  }
  sd::SceneObject& panel = sd::CreateObject("GameOver");
  // Inactive until the text field is set and the count is 5. No frame runs between activation and
  // the check, so the panel must fill its text as it is activated.
  panel.SetActive(false);
  auto& over = panel.AddComponent<platformer::Menu_Gameover>();
  over.attemptTxt = &AddText("Attempt");
  GlobalValue::Attempt(5);
  panel.SetActive(true);
  EXPECT_EQ(over.attemptTxt->text, "Attempt: 5");
}

TEST_F(LevelScreensTest, TheFinishPanelShowsTheCollectedScrollsOneByOneThenTheButtons) {
  GlobalValue::levelPlaying = 4;
  // Recording the middle scroll alone tells scrolls shown by number from scrolls shown by count: a
  // count of one would light scroll1.
  GlobalValue::SetScrollLevelAte(2);
  GlobalValue::Attempt(2);
  sd::SceneObject& panel = sd::CreateObject("Finish");
  panel.SetActive(false);
  auto& finish = panel.AddComponent<platformer::Menu_Gamefinish>();
  // The loop writes through the address of each field. The new objects are left active, so the
  // false checks after the first frame show that the panel itself hides them.
  for (auto [field, name] : {std::pair{&finish.Buttons, "Buttons"},
                             {&finish.ScrollHolder, "Holder"},
                             {&finish.BossHolder, "Boss"},
                             {&finish.scroll1, "S1"},
                             {&finish.scroll2, "S2"},
                             {&finish.scroll3, "S3"}})
    *field = &sd::CreateObject(name);
  finish.attemptTxt = &AddText("Attempt");
  panel.SetActive(true);
  Step();
  EXPECT_EQ(finish.attemptTxt->text, "Attempt: 2");
  EXPECT_TRUE(finish.ScrollHolder->activeSelf());
  EXPECT_FALSE(finish.BossHolder->activeSelf());
  EXPECT_FALSE(finish.Buttons->activeSelf());
  EXPECT_FALSE(finish.scroll2->activeSelf());
  // At 0.55 s scroll 2 is out but the buttons are not; they must follow by about 1.55 s.
  StepSeconds(0.55f);
  EXPECT_TRUE(finish.scroll2->activeSelf());
  EXPECT_FALSE(finish.scroll1->activeSelf());
  EXPECT_FALSE(finish.scroll3->activeSelf());
  EXPECT_FALSE(finish.Buttons->activeSelf());
  StepSeconds(1.0f);
  EXPECT_TRUE(finish.Buttons->activeSelf());
}

TEST_F(LevelScreensTest, TheLoadingTextIsTheWholePercentOfProgressOverNinetyPercent) {
  // Progress is divided by 0.9, cut to a whole percent and capped: 0.45 gives 50, 0.3 gives 33.3
  // and so "33%", and 1.0 would give 111 but stays at "100%".
  struct Case {
    float progress;
    const char* text;
  } cases[] = {{0, "0%"}, {0.45f, "50%"}, {0.9f, "100%"}, {1.0f, "100%"}, {0.3f, "33%"}};
  for (const Case& c : cases)
    EXPECT_EQ(MenuManager::ProgressText(c.progress), c.text) << c.progress;
}

TEST_F(LevelScreensTest, SoundAndMusicButtonsFlipTheSwitchesBothModesShare) {
  StartLevel();
  // The switches are static and may hold another test's values, so both start on. Two presses of
  // each button leave them on again.
  sd::SoundSwitches::music = sd::SoundSwitches::effects = true;
  MenuManager::Instance->TurnMusic();
  EXPECT_FALSE(sd::SoundSwitches::music);
  // The platformer's own flag has to agree with the shared switch after a press.
  EXPECT_FALSE(GlobalValue::isMusic);
  EXPECT_EQ(platformer::SoundManager::MusicVolume(), 0);
  MenuManager::Instance->TurnMusic();
  EXPECT_TRUE(sd::SoundSwitches::music);
  EXPECT_FLOAT_EQ(platformer::SoundManager::MusicVolume(), 0.5f);  // musicsGameVolume
  MenuManager::Instance->TurnSound();
  EXPECT_FALSE(sd::SoundSwitches::effects);
  EXPECT_EQ(platformer::SoundManager::SoundVolume(), 0);
  MenuManager::Instance->TurnSound();
  EXPECT_EQ(platformer::SoundManager::SoundVolume(), 1);
}

}  // namespace
