// The hourly and day token allowances: capping, windows counted down and renewed, time spent
// away, a clock set back, and the level list of the day window.
#include <gtest/gtest.h>

#include <string>

#include "online/TokenCollectionTracker.h"
#include "online/VornsManager.h"
#include "online/VornsManagerDuskEdge.h"
#include "platform/clock/Clock.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/storage/Settings.h"
#include "support/SceneTest.h"

namespace {

using online::TokenCollectionTracker;
using online::VornsManager;
using online::VornsManagerDuskEdge;

// Checks how the hourly tracker and the two day managers hand out tokens from windows kept in
// settings. The fixture swaps in its own settings store and a fake clock that starts at kStart, so
// a test can seed the stored window, start a component and read the result back. Saved values must
// be in the store before the component starts, because time away is worked out then. Two kinds of
// time are involved: the fake clock moves only through Advance, while stepped frames drive the
// hourly countdown.
const sd::DateTime kStart{2026, 3, 10, 9, 0, 0};

class AllowanceTest : public sdtest::SceneTest {
 protected:
  // SetCurrent returns the store that was in use, which the destructor puts back. The Instance
  // pointers are static and outlive a test, so they are cleared here to keep one test's manager
  // from being taken for the next one's.
  AllowanceTest() : previous_(sd::Settings::SetCurrent(&store_)) {
    VornsManager::Instance = nullptr;
    VornsManagerDuskEdge::Instance = nullptr;
  }
  ~AllowanceTest() override { sd::Settings::SetCurrent(previous_); }

  sd::Settings& store() { return store_; }
  sd::FakeClock& clock() { return clock_.clock(); }

  // A run scene holding only the hourly tracker; Start runs in the first frame.
  TokenCollectionTracker& StartTracker() {
    LoadSceneText(R"({"objects": [{"name": "Tokens",
      "components": [{"type": "TokenCollectionTracker"}]}]})");
    Step();
    auto* tracker = sd::FindObjectOfType<TokenCollectionTracker>();
    // ASSERT_NE returns without a value and so cannot be used in a function that returns a
    // reference; the check has to be an EXPECT.
    EXPECT_NE(tracker, nullptr);
    return *tracker;
  }
  // Seeds a window as an earlier run would have left it. Call it before StartTracker, which takes
  // the time since lastStep off secondsLeft.
  void SaveHourWindow(int tokensLeft, int secondsLeft, const sd::DateTime& lastStep) {
    store_.SetInt("Rem_This_Hour", tokensLeft);
    store_.SetInt("Time_Rem", secondsLeft);
    store_.SetString("Last_Saved_Time", lastStep.ToText());
  }
  // Adding 0.5 before the cast rounds to the nearest frame, so a quotient of 287.99 gives 288
  // frames rather than 287.
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / frameSeconds + 0.5f)); }

 private:
  // Declared before previous_ because members are built in this order, and the initializer of
  // previous_ already hands out this store's address.
  sd::Settings store_;
  sd::Settings* previous_;
  sd::ScopedFakeClock clock_{kStart};
};

TEST_F(AllowanceTest, FirstRunFillsTheHourAndTheFirstStepFiveSecondsLaterCountsDown) {
  StartTracker();
  EXPECT_EQ(store().GetInt("Rem_This_Hour"), 800);
  EXPECT_EQ(store().GetInt("Time_Rem"), 3600);
  EXPECT_EQ(store().GetString("Last_Saved_Time"), kStart.ToText());

  // Stepping frames does not move the fake clock, so it is advanced by hand to make the new time
  // stamp differ from the first.
  clock().Advance(5);
  StepSeconds(4.8f);
  EXPECT_EQ(store().GetInt("Time_Rem"), 3600);
  // 4.8 and 0.4 seconds add up to 5.2, just past the five-second mark. Stopping 0.2 short and then
  // 0.2 beyond keeps frame rounding from deciding the result.
  StepSeconds(0.4f);
  EXPECT_EQ(store().GetInt("Time_Rem"), 3595);
  EXPECT_EQ(store().GetString("Last_Saved_Time"), kStart.AddSeconds(5).ToText());
}

TEST_F(AllowanceTest, HourlyCapUsesUpWhatIsLeftRunAfterRun) {
  TokenCollectionTracker& tracker = StartTracker();
  struct Case {
    int asked, returned, left;
  };
  // The cases build on each other: 800 - 500 leaves 300, the next request for 500 is cut to those
  // 300, and after that nothing is left to give.
  const Case runs[] = {{500, 500, 300}, {500, 300, 0}, {500, 0, 0}, {0, 0, 0}};
  for (const Case& run : runs) {
    EXPECT_EQ(tracker.GetValidTokenNumber(run.asked), run.returned) << "asked " << run.asked;
    EXPECT_EQ(store().GetInt("Rem_This_Hour"), run.left) << "asked " << run.asked;
  }
  EXPECT_TRUE(log().Contains("This Time (return): 500 | Remaining: 300"));
  EXPECT_TRUE(log().Contains("This Time (return): 300 | Remaining: 0"));
  // Two requests log this line: the 500 asked of an empty window and the request for 0.
  EXPECT_EQ(log().Count("This Time (return): 0 | Remaining: 0"), 2u);
}

// 1800 - 7200 would be negative, so the remaining time stops at 0. Starting does not refill the
// tokens; the 120 stay until the first five-second step finds the window used up.
TEST_F(AllowanceTest, TwoHoursAwayEmptiesTheWindowAndTheFirstStepRenewsIt) {
  SaveHourWindow(120, 1800, kStart.AddSeconds(-2 * 3600));
  StartTracker();
  EXPECT_EQ(store().GetInt("Time_Rem"), 0);
  EXPECT_EQ(store().GetInt("Rem_This_Hour"), 120);

  StepSeconds(5.2f);
  EXPECT_TRUE(log().Contains("Timer Reset"));
  EXPECT_EQ(store().GetInt("Time_Rem"), 3600);
  EXPECT_EQ(store().GetInt("Rem_This_Hour"), 800);
}

TEST_F(AllowanceTest, TimeAwayIsTakenOffTheWindowInWholeSeconds) {
  SaveHourWindow(800, 1000, kStart.AddSeconds(-90));
  StartTracker();
  EXPECT_EQ(store().GetInt("Time_Rem"), 910);
}

// The time away is -3600 seconds, and taking it off gives 1000 + 3600 = 4600, more than a full
// window of 3600.
TEST_F(AllowanceTest, ClockAnHourBehindTheLastStepLengthensTheWindow) {
  SaveHourWindow(800, 1000, kStart.AddSeconds(3600));
  StartTracker();
  EXPECT_EQ(store().GetInt("Time_Rem"), 4600);
}

TEST_F(AllowanceTest, UnreadableLastStepCountsAsNowAndTheCountdownStillRuns) {
  store().SetInt("Rem_This_Hour", 800);
  store().SetInt("Time_Rem", 1000);
  store().SetString("Last_Saved_Time", "yesterday-ish");
  StartTracker();
  EXPECT_EQ(store().GetInt("Time_Rem"), 1000);
  EXPECT_FALSE(log().lines().empty());
  StepSeconds(5.2f);
  // The clock has not moved, yet 5 seconds are gone: a step takes off a fixed amount and does not
  // measure the clock. It also replaces the unreadable stamp with a valid one.
  EXPECT_EQ(store().GetInt("Time_Rem"), 995);
  EXPECT_EQ(store().GetString("Last_Saved_Time"), kStart.ToText());
}

TEST_F(AllowanceTest, CountdownFollowsScaledGameTime) {
  StartTracker();
  sd::Time::SetTimeScale(0);
  StepSeconds(10);
  EXPECT_EQ(store().GetInt("Time_Rem"), 3600);
  sd::Time::SetTimeScale(2);
  // At double speed 2.7 seconds of frames make 5.4 seconds of game time, enough for one
  // five-second step but not two.
  StepSeconds(2.7f);
  EXPECT_EQ(store().GetInt("Time_Rem"), 3595);
  // The scale is set through a static call and not on the fixture, so the test puts it back to
  // normal itself.
  sd::Time::SetTimeScale(1);
}

// ---- day window ----

class DayWindowTest : public AllowanceTest {
 protected:
  // Loads a scene with one day manager of the given type and runs its start step.
  void StartDayManager(const std::string& type) {
    LoadSceneText(R"({"objects": [{"name": "Day", "components": [{"type": ")" + type + R"("}]}]})");
    Step();
  }
};

TEST_F(DayWindowTest, FirstStartWritesTheMaximumOfTheManagerThatStartsIt) {
  struct Case {
    const char* type;
    int maximum;
  };
  for (const Case& c : {Case{"VornsManager", 3000}, Case{"VornsManagerDuskEdge", 4000}}) {
    // Emptying the store makes the second round a first start too; otherwise the window written by
    // the first manager would be kept.
    store().DeleteAll();
    StartDayManager(c.type);
    EXPECT_EQ(store().GetInt("Rem_This_Day"), c.maximum) << c.type;
    EXPECT_EQ(store().GetString("Last_Saved_Day"), kStart.ToText()) << c.type;
    EXPECT_TRUE(store().HasKey("Levels_Completed")) << c.type;
    EXPECT_EQ(store().GetString("Levels_Completed"), "") << c.type;
  }
}

TEST_F(DayWindowTest, WindowRenewsAtTwentyFourHoursNotBefore) {
  StartDayManager("VornsManagerDuskEdge");
  VornsManagerDuskEdge::Instance->MarkLevelAsCompleted(5);
  EXPECT_EQ(VornsManagerDuskEdge::Instance->GetValidTokenNumber(1500), 1500);

  // One minute short of 24 hours. The start that follows must keep the saved window start, or the
  // extra 60 seconds below would not complete the day.
  clock().Advance(23 * 3600 + 59 * 60);
  StartDayManager("VornsManagerDuskEdge");
  EXPECT_FALSE(log().Contains("Info Reset Occured"));
  EXPECT_EQ(store().GetInt("Rem_This_Day"), 2500);
  EXPECT_TRUE(VornsManagerDuskEdge::Instance->IsLevelCompleted(5));

  // Now exactly 24 hours have passed, which is already enough to renew: the limit itself counts.
  clock().Advance(60);
  StartDayManager("VornsManagerDuskEdge");
  EXPECT_EQ(log().Count("Info Reset Occured"), 1u);
  EXPECT_EQ(store().GetInt("Rem_This_Day"), 4000);
  EXPECT_EQ(store().GetString("Levels_Completed"), "");
  EXPECT_EQ(store().GetString("Last_Saved_Day"), kStart.AddSeconds(24 * 3600).ToText());
  EXPECT_FALSE(VornsManagerDuskEdge::Instance->IsLevelCompleted(5));
}

TEST_F(DayWindowTest, LevelListMatchesWholeNumbersOnly) {
  StartDayManager("VornsManagerDuskEdge");
  auto& manager = *VornsManagerDuskEdge::Instance;
  manager.MarkLevelAsCompleted(3);
  manager.MarkLevelAsCompleted(12);
  EXPECT_EQ(store().GetString("Levels_Completed"), "3,12,");
  for (int level : {3, 12}) EXPECT_TRUE(manager.IsLevelCompleted(level)) << level;
  // A plain text search would find 1 and 2 inside 12, and 31 would appear if the commas were
  // ignored. 123 begins with a stored number but is not one.
  for (int level : {1, 2, 0, 31, 123}) EXPECT_FALSE(manager.IsLevelCompleted(level)) << level;
}

TEST_F(DayWindowTest, LevelRewardedWithNothingLeftIsStillRecorded) {
  store().SetInt("Rem_This_Day", 0);
  store().SetString("Last_Saved_Day", kStart.ToText());
  store().SetString("Levels_Completed", "");
  StartDayManager("VornsManagerDuskEdge");
  auto& manager = *VornsManagerDuskEdge::Instance;
  // Being granted 0 tokens does not stop the level from being marked, so the two calls are
  // independent.
  EXPECT_EQ(manager.GetValidTokenNumber(260), 0);
  manager.MarkLevelAsCompleted(7);
  EXPECT_TRUE(manager.IsLevelCompleted(7));
  EXPECT_TRUE(log().Contains("This Time (return): 0 | Remaining: 0"));
}

TEST_F(DayWindowTest, BothManagersShareOneDayWindow) {
  StartDayManager("VornsManager");
  EXPECT_EQ(store().GetInt("Rem_This_Day"), 3000);
  clock().Advance(3600);
  StartDayManager("VornsManagerDuskEdge");
  // The second manager finds a window one hour old under the same keys and keeps its 3000 instead
  // of writing its own maximum of 4000. The request for 3500 is then capped at 3000.
  EXPECT_EQ(store().GetInt("Rem_This_Day"), 3000);
  EXPECT_EQ(VornsManagerDuskEdge::Instance->GetValidTokenNumber(3500), 3000);
}

TEST_F(DayWindowTest, SecondManagerInTheSceneRemovesItsObjectAndLeavesTheWindowAlone) {
  store().SetInt("Rem_This_Day", 100);
  // The window is 30 hours old, so the manager that stays has a renewal to do and the log can show
  // that it happened once.
  store().SetString("Last_Saved_Day", kStart.AddSeconds(-30 * 3600).ToText());
  LoadSceneText(R"({"objects": [
    {"name": "First", "components": [{"type": "VornsManagerDuskEdge"}]},
    {"name": "Second", "components": [{"type": "VornsManagerDuskEdge"}]}]})");
  Step(2);
  ASSERT_NE(VornsManagerDuskEdge::Instance, nullptr);
  EXPECT_EQ(VornsManagerDuskEdge::Instance->gameObject().name, "First");
  EXPECT_EQ(sd::Find("Second"), nullptr);
  EXPECT_EQ(log().Count("Info Reset Occured"), 1u);
}

TEST_F(DayWindowTest, UnreadableWindowStartBeginsTheWindowNowSoItStillRenews) {
  store().SetInt("Rem_This_Day", 100);
  store().SetString("Last_Saved_Day", "not a date");
  StartDayManager("VornsManagerDuskEdge");
  EXPECT_FALSE(log().Contains("Info Reset Occured"));
  EXPECT_EQ(store().GetInt("Rem_This_Day"), 100);
  // Storing the current time gives the 24 hours a point to count from, while the 100 tokens left
  // are kept until then.
  EXPECT_EQ(store().GetString("Last_Saved_Day"), kStart.ToText());

  clock().Advance(24 * 3600);
  StartDayManager("VornsManagerDuskEdge");
  EXPECT_TRUE(log().Contains("Info Reset Occured"));
  EXPECT_EQ(store().GetInt("Rem_This_Day"), 4000);
}

}  // namespace
