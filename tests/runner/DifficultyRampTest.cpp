// The difficulty ramp: steps at least 2 s of counted time apart, counted in unscaled time,
// halted by the pause screen and by death, and the time scales the pause and death leave.
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "runner/DifficultyManager.h"
#include "runner/PlayerLifeStatus.h"
#include "runner/RunnerTestSupport.h"

namespace {

using runner::DifficultyManager;

// Stands in for the character's health: reports dead while told so.
class FakeLife : public sd::Behaviour, public runner::PlayerLifeStatus {
 public:
  // Tests flip this between frames, so one object plays both the death and the revival.
  bool dead = false;
  bool ReportsDead() const override { return dead; }
};

// Loads a scene with nothing in it but the ramp, steps frames, and reads the result from the
// global time scale and the ramp's public counters.
class DifficultyRampTest : public runnertest::RunnerSceneTest {
 protected:
  // `steps` is the JSON array itself, spliced into the scene text. The reference returned belongs
  // to the loaded scene, so a further load would leave it dangling.
  DifficultyManager& LoadRamp(const std::string& steps) {
    LoadSceneText(R"({"objects": [{"name": "Ramp", "components": [
      {"type": "DifficultyManager", "difficultySteps": )" +
                  steps + "}]}]}");
    EXPECT_NE(DifficultyManager::Instance, nullptr);
    return *DifficultyManager::Instance;
  }
  // Steps frames until the time scale differs from `from`; returns the counted run time then.
  float CountedTimeWhenScaleLeaves(const DifficultyManager& ramp, float from) {
    // A ramp that never changes the scale fails here after 3000 frames instead of hanging the
    // test.
    EXPECT_TRUE(StepUntil([&] { return sd::Time::timeScale() != from; }, 3000));
    return ramp.gameTimeCounter;
  }
};

TEST_F(DifficultyRampTest, StepsAtTenAndElevenApplyAtTenAndTwelve) {
  DifficultyManager& ramp =
      LoadRamp(R"([{"time": 10, "timeScale": 1.2}, {"time": 11, "timeScale": 1.4}])");
  EXPECT_NEAR(CountedTimeWhenScaleLeaves(ramp, 1), 10, 0.05);
  EXPECT_FLOAT_EQ(sd::Time::timeScale(), 1.2f);
  // The second step is listed at 11, but the first was applied at 10 and the gap must be 2 s, so
  // it comes at 10 + 2 = 12.
  EXPECT_NEAR(CountedTimeWhenScaleLeaves(ramp, 1.2f), 12, 0.05);
  EXPECT_FLOAT_EQ(sd::Time::timeScale(), 1.4f);
  // The index counts the steps applied, so 2 means the list is used up.
  EXPECT_EQ(ramp.currentDifficultyStep, 2);
}

TEST_F(DifficultyRampTest, FirstStepWaitsForTheOpeningTwoSeconds) {
  DifficultyManager& ramp = LoadRamp(R"([{"time": 0.5, "timeScale": 1.5}])");
  // The 2 s gap also counts from the start of the run: a step listed at 0.5 waits until 2.
  EXPECT_NEAR(CountedTimeWhenScaleLeaves(ramp, 1), 2, 0.05);
}

TEST_F(DifficultyRampTest, CountingIsUnscaledSoTheRampDoesNotFeedItself) {
  DifficultyManager& ramp =
      LoadRamp(R"([{"time": 3, "timeScale": 3}, {"time": 6, "timeScale": 4}])");
  CountedTimeWhenScaleLeaves(ramp, 1);
  const int framesBefore = static_cast<int>(sd::Time::frameCount());
  CountedTimeWhenScaleLeaves(ramp, 3);
  // Frames times their fixed length give real time whatever the time scale is. From 3 to 6 takes 3
  // s here; counted in scaled time at scale 3 it would take only 1 s.
  const float realSeconds =
      (static_cast<int>(sd::Time::frameCount()) - framesBefore) * frameSeconds;
  EXPECT_NEAR(realSeconds, 3, 0.05);
}

TEST_F(DifficultyRampTest, PauseShiftsEveryLaterStepByItsLength) {
  DifficultyManager& ramp =
      LoadRamp(R"([{"time": 4, "timeScale": 1.5}, {"time": 8, "timeScale": 2}])");
  CountedTimeWhenScaleLeaves(ramp, 1);
  const auto framesAtFirst = sd::Time::frameCount();

  // The scale has to be saved before it is set to 0, or the pause itself would be what comes back
  // afterwards.
  ramp.SaveTimeScale();
  sd::Time::SetTimeScale(0);
  // The 30 s go far beyond the step at 8, so an index still at 1 shows that the pause was not
  // counted.
  StepSeconds(30);
  EXPECT_EQ(ramp.currentDifficultyStep, 1);
  sd::Time::SetTimeScale(1);
  ramp.ResetTimeScale();
  EXPECT_FLOAT_EQ(sd::Time::timeScale(), 1.5f);

  CountedTimeWhenScaleLeaves(ramp, 1.5f);
  const float realSeconds = (sd::Time::frameCount() - framesAtFirst) * frameSeconds;
  // Between the steps lie 8 - 4 = 4 counted seconds plus the 30 s of the pause.
  EXPECT_NEAR(realSeconds, 4 + 30, 0.1);
  EXPECT_NEAR(ramp.gameTimeCounter, 8, 0.05);
}

TEST_F(DifficultyRampTest, DeathHaltsTheRampAndRevivalStaysAtOneUntilTheNextStep) {
  DifficultyManager& ramp =
      LoadRamp(R"([{"time": 3, "timeScale": 1.5}, {"time": 10, "timeScale": 2}])");
  auto& life = sd::CreateObject("Player").AddComponent<FakeLife>();
  // The ramp asks about death through the interface, so no real health component is needed.
  ramp.playerHealth = &life;
  CountedTimeWhenScaleLeaves(ramp, 1);

  life.dead = true;
  ramp.ResetOriginalTimeScale();
  EXPECT_FLOAT_EQ(sd::Time::timeScale(), 1);
  const float countedAtDeath = ramp.gameTimeCounter;
  // Just 7 counted seconds are left to the step at 10, so 20 s would reach it if death did not
  // halt the count.
  StepSeconds(20);
  EXPECT_FLOAT_EQ(ramp.gameTimeCounter, countedAtDeath);

  life.dead = false;
  // Revival does not bring back 1.5. The scale stays at 1 and goes straight to 2 when the count,
  // resumed from about 3, reaches 10.
  EXPECT_NEAR(CountedTimeWhenScaleLeaves(ramp, 1), 10, 0.05);
  EXPECT_FLOAT_EQ(sd::Time::timeScale(), 2);
}

TEST_F(DifficultyRampTest, EmptyStepListNeverTouchesTheTimeScale) {
  DifficultyManager& ramp = LoadRamp("[]");
  // The ramp has no step with 0.75, so finding it unchanged rules out even a write of the normal
  // scale 1.
  sd::Time::SetTimeScale(0.75f);
  StepSeconds(10);
  EXPECT_FLOAT_EQ(sd::Time::timeScale(), 0.75f);
  EXPECT_EQ(ramp.currentDifficultyStep, 0);
}

}  // namespace
