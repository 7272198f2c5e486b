// The run panels: win trigger and win panel, lose panel, pause and continue, and leaving the run
// through the transition cover, also while time is stopped.
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/render/Animator.h"
#include "runner/LoseScreen.h"
#include "runner/PauseButton.h"
#include "runner/PauseScreen.h"
#include "runner/RunEndScene.h"
#include "runner/TransitionTrigger.h"
#include "runner/WinCollider.h"
#include "runner/WinScreen.h"

namespace {

// Runs the panels in the run-end scene by calling their button handlers directly, without going
// through touches.
class PanelsTest : public runnertest::RunEndSceneTest {
 protected:
  static float Alpha(const char* name) { return Get<sd::CanvasGroup>(name).alpha; }
  static sd::Scene* ActiveScene() { return sd::Engine::Get().scenes().GetActiveScene(); }
  void StartMusic() {
    auto& music = Get<sd::AudioSource>("Background Music");
    // A clip of 30 s outlasts the tests that use it, so music that is not playing has been paused
    // and has not simply ended.
    music.clip = Clip(30);
    music.Play();
  }
  static void SetTallies(int coins, int special, int kills) {
    auto& collect = Get<runner::Collect>("Player");
    collect.coins = coins;
    collect.specialCoins = special;
    collect.kills = kills;
  }
};

TEST_F(PanelsTest, WinTriggerOpensTheWinPanelWithAllThreeTallies) {
  LoadRun();
  SetTallies(12, 3, 4);
  // The panel must bring a raised scale back to 1; starting at 1 would hide a missing reset.
  sd::Time::SetTimeScale(1.4f);
  // The trigger is handed the character's collider directly, so no physics step is needed for the
  // meeting.
  Get<runner::WinCollider>("Win Trigger").OnTriggerEnter(Get<sd::BoxCollider>("Player"));
  EXPECT_TRUE(Active("Win Panel"));
  EXPECT_FALSE(Get<runner::PlayerMovement>("Player").canMove);
  EXPECT_FALSE(Active("Progress Bar"));
  EXPECT_FALSE(Active("Pause Button"));
  EXPECT_FALSE(Active("Hearts"));
  // Opening the win panel makes no attempt at the leaderboard, unlike a death with coins.
  EXPECT_TRUE(log().Count("Leaderboard not sent due to Client not logged int") == 0);

  Step();
  EXPECT_EQ(Get<sd::Text>("Win Coins").text, "12");
  EXPECT_EQ(Get<sd::Text>("Win Special").text, "3");
  EXPECT_EQ(Get<sd::Text>("Win Kills").text, "4");
  EXPECT_FLOAT_EQ(sd::Time::timeScale(), 1);
  // One frame into the fade the panel is neither hidden nor full, which rules out a panel that
  // appears at once.
  EXPECT_GT(Alpha("Win Panel"), 0);
  EXPECT_LT(Alpha("Win Panel"), 1);
  StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(Alpha("Win Panel"), 1);
}

TEST_F(PanelsTest, LosePanelShowsCoinsAndKillsAndFadesInFromTransparent) {
  LoadRun();
  // The special coins are set as well, though this panel shows just the other two tallies; the
  // different numbers reveal a mix-up.
  SetTallies(7, 2, 5);
  Object("Lose Panel").SetActive(true);
  Step();
  EXPECT_EQ(Get<sd::Text>("Lose Coins").text, "7");
  EXPECT_EQ(Get<sd::Text>("Lose Kills").text, "5");
  // One frame of 1/60 s at time scale 1 over a 0.5 s fade.
  EXPECT_NEAR(Alpha("Lose Panel"), (1.0f / 60) / 0.5f, 1e-4f);
}

TEST_F(PanelsTest, PauseAtARaisedTimeScaleAndContinueGivesItBack) {
  LoadRun();
  StartMusic();
  sd::Time::SetTimeScale(1.6f);
  Body().SetVelocity({4, 0});

  Get<runner::PauseButton>("Pause Button").Pause();
  EXPECT_TRUE(Active("Pause Panel"));
  EXPECT_FALSE(Active("Pause Button"));
  EXPECT_FALSE(Get<sd::AudioSource>("Background Music").isPlaying());
  EXPECT_FALSE(Body().simulated());
  EXPECT_FLOAT_EQ(sd::Time::timeScale(), 1.6f);  // the fade-in runs at the current time scale

  // Time stops only when the fade-in is complete. Stopping it at the press would freeze the fade,
  // since that runs in scaled time.
  ASSERT_TRUE(StepUntil([] { return sd::Time::timeScale() == 0; }, 60));
  EXPECT_FLOAT_EQ(Alpha("Pause Panel"), 1);
  // The ramp stands still during the pause, so no step can overwrite the stopped scale.
  EXPECT_FALSE(runner::DifficultyManager::Instance->isActive);

  Get<runner::PauseScreen>("Pause Panel").ContinueButton();
  // Continue first goes to scale 1 so that the fade-out can run; the saved 1.6 returns when the
  // panel is gone.
  EXPECT_FLOAT_EQ(sd::Time::timeScale(), 1);
  ASSERT_TRUE(StepUntil([] { return !Active("Pause Panel"); }, 60));
  EXPECT_FLOAT_EQ(sd::Time::timeScale(), 1.6f);
  EXPECT_TRUE(runner::DifficultyManager::Instance->isActive);
  EXPECT_TRUE(Active("Pause Button"));
  EXPECT_TRUE(Get<sd::AudioSource>("Background Music").isPlaying());
  EXPECT_TRUE(Body().simulated());
  // The velocity from before the pause is given back, not just the simulation switched on.
  EXPECT_FLOAT_EQ(Body().velocity().x, 4);
}

// While the continue offer holds the character, a pause and its Continue leave it where it was
// held (its body out of the simulation, its animation stopped) until the offer is answered,
// whether the answer comes after the pause or during it.
TEST_F(PanelsTest, PauseDuringTheOfferKeepsTheCharacterWhereItWasHeld) {
  for (bool answerWhilePaused : {false, true}) {
    SCOPED_TRACE(answerWhilePaused);
    LoadRun();
    StartMusic();
    // Gravity makes a body released too early fall visibly. It is global, so the end of the pass
    // sets it back to zero.
    sd::Physics::SetGravity({0, -9.81f});
    Body().SetGravityScale(1);
    Object("Player").transform().SetPosition({2, 3, 0});
    Touch(runnertest::kEnemyLayer);
    ASSERT_TRUE(runner::AdManager::Instance->isWaitingForConsent);
    // Taken once the offer holds the character; every later position is measured against it.
    const sd::Vec3 held = Object("Player").transform().position();

    Get<runner::PauseButton>("Pause Button").Pause();
    ASSERT_TRUE(StepUntil([] { return sd::Time::timeScale() == 0; }, 60));
    // An answer during the pause must not release the body yet. That waits for Continue, hence the
    // check right after it.
    if (answerWhilePaused) Health().ProvideReward(true);
    EXPECT_FALSE(Body().simulated());
    Get<runner::PauseScreen>("Pause Panel").ContinueButton();
    ASSERT_TRUE(StepUntil([] { return !Active("Pause Panel"); }, 60));
    if (!answerWhilePaused) {
      // One second under gravity would carry a released body several units down, so an equal
      // position proves the hold.
      StepSeconds(1);
      EXPECT_EQ(Object("Player").transform().position(), held);
      EXPECT_FALSE(Body().simulated());
      EXPECT_FALSE(Get<sd::Animator>("Player").enabled());
      Health().ProvideReward(true);
    }

    // Let go by the answer, the character falls again under gravity.
    EXPECT_TRUE(Body().simulated());
    EXPECT_TRUE(Get<sd::Animator>("Player").enabled());
    StepSeconds(0.5f);
    // Free fall for 0.5 s covers about 0.5 * 9.81 * 0.25 = 1.2 units, well over the 0.5 asked for.
    EXPECT_LT(Object("Player").transform().position().y, held.y - 0.5f);
    sd::Physics::SetGravity({0, 0});
  }
}

// After the death nothing moves the character: neither a pause and its Continue nor a song
// hand-over that falls due while the song fades out, which is not counted either.
TEST_F(PanelsTest, NothingMovesTheCharacterAfterItsDeath) {
  std::string json = runnertest::kRunEndSceneJson;
  // The next part starts at (50, 40), so a hand-over that went through would show in the
  // character's position at once.
  json.insert(json.rfind("]}"), R"(,
    {"id": "next-start", "name": "Next Start", "position": [50, 40]},
    {"id": "next-part", "name": "Next Part", "active": false},
    {"id": "manager", "name": "Manager", "components": [{"type": "TransitionManager",
      "nextPosition": "#next-start", "canvasGroup": "#cover/CanvasGroup",
      "partToEnable": "#next-part", "parts": ["#next-part"]}]},
    {"name": "Part Clock", "components": [{"type": "TransitionTrigger",
      "mainSongAudioSource": "#song/AudioSource", "transitionManagers": ["#manager/TransitionManager"],
      "transitionTimes": [10]}]})");
  LoadRun(json);
  sd::Physics::SetGravity({0, -9.81f});
  Body().SetGravityScale(1);
  auto& song = Get<sd::AudioSource>("Song");
  // 60 * 100 silent samples at 100 a second make a song of 60 s, long enough to run past the
  // hand-over at 10.
  song.clip = std::make_shared<sd::BufferClip>("song", 100, 1, std::vector<float>(60 * 100, 0.f));
  song.Play();
  // Half a second before the hand-over, so that it falls due during the fade that follows the
  // death.
  song.SetTime(9.5f);
  Object("Player").transform().SetPosition({2, 3, 0});
  Health().ProvideReward(false);
  ASSERT_TRUE(Health().IsDead);
  const sd::Vec3 diedAt = Object("Player").transform().position();

  // Death hides this button, so its handler is called directly to cover a pause that overlaps with
  // the death.
  Get<runner::PauseButton>("Pause Button").Pause();
  ASSERT_TRUE(StepUntil([] { return sd::Time::timeScale() == 0; }, 60));
  Get<runner::PauseScreen>("Pause Panel").ContinueButton();
  ASSERT_TRUE(StepUntil([] { return !Active("Pause Panel"); }, 60));
  StepSeconds(2);

  // Shows that the hand-over time has really gone by; without it the unchanged index below would
  // prove nothing.
  EXPECT_GT(song.time(), 10);
  EXPECT_EQ(Get<runner::TransitionTrigger>("Part Clock").transitionIndex, 0);
  EXPECT_EQ(Object("Player").transform().position(), diedAt);
  EXPECT_FALSE(Body().simulated());
  EXPECT_FALSE(Get<runner::PlayerMovement>("Player").canMove);
  sd::Physics::SetGravity({0, 0});
}

TEST_F(PanelsTest, LeavingFadesTheCoverThenLoadsEvenWhileTimeIsStopped) {
  struct Case {
    const char* what;
    const char* panel;
    void (*press)();
    const char* sceneAfter;
  };
  const Case cases[] = {
      {"pause restart", "Pause Panel",
       [] { Get<runner::PauseScreen>("Pause Panel").RestartButton(); }, "Game Scene"},
      {"pause menu", "Pause Panel", [] { Get<runner::PauseScreen>("Pause Panel").MenuButton(); },
       "Main Menu"},
      {"lose replay", "Lose Panel", [] { Get<runner::LoseScreen>("Lose Panel").ReplayButton(); },
       "Game Scene"},
      {"lose menu", "Lose Panel", [] { Get<runner::LoseScreen>("Lose Panel").MenuButton(); },
       "Main Menu"},
      {"win menu", "Win Panel", [] { Get<runner::WinScreen>("Win Panel").MenuButton(); },
       "Main Menu"},
  };
  for (const Case& c : cases) {
    LoadRun();
    Object(c.panel).SetActive(true);
    Step(40);  // the panel is fully shown (the pause panel has stopped time by now)
    Get<runner::Collect>("Player").coins = 9;  // a reload starts the tallies afresh
    // The lose and win panels do not stop time themselves, so it is stopped here for every case.
    sd::Time::SetTimeScale(0);
    sd::Scene* before = ActiveScene();

    c.press();
    // The press itself must restart time, or the cover, which fades before the load, would never
    // finish.
    EXPECT_FLOAT_EQ(sd::Time::timeScale(), 1) << c.what;
    Step(10);
    // The load may not happen before the cover hides the screen: ten frames in, the old scene is
    // still there and the cover is partly visible.
    EXPECT_EQ(ActiveScene(), before) << c.what;
    EXPECT_GT(Alpha("Cover"), 0) << c.what;
    // Scenes are told apart by object and not by name, because a restart loads one with the same
    // name.
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() != before; }, 60)) << c.what;
    EXPECT_EQ(ActiveScene()->name(), c.sceneAfter) << c.what;
    if (std::string(c.sceneAfter) == "Game Scene") {
      Step();
      // Falling from 9 to 0 proves that the run was built anew and not merely resumed.
      EXPECT_EQ(Get<runner::Collect>("Player").coins, 0) << c.what;
      EXPECT_FLOAT_EQ(Alpha("Cover"), 0) << c.what;
    }
  }
}

TEST_F(PanelsTest, DeathShowsTheLosePanelHalfASecondLaterWithTheSlowMotionEnded) {
  LoadRun();
  Health().ProvideReward(false);
  StepSeconds(0.45f);  // at the death time scale 0.5: about 0.23 s of scaled time
  // About 0.23 s is short of the 0.5 s of scaled time that the panel waits for.
  EXPECT_FALSE(Active("Lose Panel"));
  EXPECT_FLOAT_EQ(sd::Time::timeScale(), 0.5f);
  ASSERT_TRUE(StepUntil([] { return Active("Lose Panel"); }, 120));
  // The panel ends the slow motion in its first frame after opening, so the scale is read one
  // frame later.
  Step();
  EXPECT_FLOAT_EQ(sd::Time::timeScale(), 1);
}

}  // namespace
