// Timed routines and delayed calls: waits under time scales, ending with the object, cancel.
#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "support/SceneTest.h"

namespace {

// Runs routines and named delayed calls through engine frames and checks when they go on and when
// they end. Waiter's routines leave a trace in its fields, either the time of resuming or a count
// of steps, which the tests read after stepping. A routine runs at once up to its first wait, and
// it ends for good when the object of its component is deactivated or destroyed.
class Waiter : public sd::Behaviour {
 public:
  // Negative means the routine has not resumed yet.
  double resumedAt = -1;
  double resumedUnscaledAt = -1;
  int steps = 0;
  sd::Routine WaitScaled(float s) {
    co_await sd::Seconds{s};
    // Taken from the unscaled clock although the wait is scaled, so the effect of the time scale
    // can be measured.
    resumedAt = sd::Time::unscaledTimeAsDouble();
  }
  sd::Routine WaitUnscaled(float s) {
    co_await sd::RealSeconds{s};
    resumedUnscaledAt = sd::Time::unscaledTimeAsDouble();
  }
  sd::Routine Counter() {
    for (;;) {
      ++steps;
      co_await sd::NextFrame{};
    }
  }
  sd::Routine Child() {
    co_await sd::Seconds{0.1f};
    ++steps;
  }
  sd::Routine Parent() {
    co_await Child();
    steps += 10;
  }
};

class RoutineTest : public sdtest::SceneTest {
 protected:
  Waiter& MakeWaiter() {
    auto& o = engine().CreateObject("waiter");
    return o.AddComponent<Waiter>();
  }
};

TEST_F(RoutineTest, ScaledWaitFollowsTheTimeScale) {
  struct Case {
    float scale;
    double expectedUnscaled;  // -1: never within the frames run
  };
  // The expected time is 0.2 divided by the scale: 0.1 s at scale 2 and 0.4 s at 0.5. At scale 0
  // scaled time stands still.
  for (Case c : {Case{1, 0.2}, Case{2, 0.1}, Case{0.5f, 0.4}, Case{0, -1}}) {
    SCOPED_TRACE(c.scale);
    auto& w = MakeWaiter();
    sd::Time::SetTimeScale(c.scale);
    double start = sd::Time::unscaledTimeAsDouble();
    w.StartRoutine(w.WaitScaled(0.2f));
    Step(120);
    if (c.expectedUnscaled < 0) {
      EXPECT_LT(w.resumedAt, 0);
    } else {
      ASSERT_GE(w.resumedAt, 0);
      // Routines resume on frames, so the time can be off by about one.
      EXPECT_NEAR(w.resumedAt - start, c.expectedUnscaled, 1.5 * frameSeconds);
    }
    // The scale is global and has to be back at 1 before the next case.
    sd::Time::SetTimeScale(1);
    sd::Destroy(&w.gameObject());
    Step(1);
  }
}

TEST_F(RoutineTest, UnscaledWaitIgnoresTheTimeScale) {
  auto& w = MakeWaiter();
  sd::Time::SetTimeScale(0);
  double start = sd::Time::unscaledTimeAsDouble();
  w.StartRoutine(w.WaitUnscaled(0.25f));
  Step(30);
  ASSERT_GE(w.resumedUnscaledAt, 0);
  EXPECT_NEAR(w.resumedUnscaledAt - start, 0.25, 1.5 * frameSeconds);
}

TEST_F(RoutineTest, RoutineOfADeactivatedOrDestroyedObjectNeverResumes) {
  for (bool destroy : {false, true}) {
    auto& w = MakeWaiter();
    w.StartRoutine(w.Counter());
    EXPECT_EQ(w.steps, 1) << "runs at once up to its first wait";
    Step(3);
    EXPECT_EQ(w.steps, 4);
    int before = w.steps;
    if (destroy) {
      sd::Destroy(&w.gameObject());
      Step(3);
      // Counts routines in the whole engine, so the one from the deactivated object of the first
      // pass must be gone too.
      EXPECT_EQ(engine().routines().count(), 0u);
    } else {
      w.gameObject().SetActive(false);
      Step(3);
      EXPECT_EQ(w.steps, before);
      w.gameObject().SetActive(true);
      Step(3);
      EXPECT_EQ(w.steps, before) << "reactivation does not bring the routine back";
      sd::Destroy(&w.gameObject());
      Step(1);
    }
  }
}

TEST_F(RoutineTest, StopOneAndStopAll) {
  auto& w = MakeWaiter();
  auto id = w.StartRoutine(w.Counter());
  w.StartRoutine(w.Counter());
  Step(1);
  // Each counter adds 1 at its start and 1 in the frame: 2 + 2 = 4. With one stopped, the next
  // frame adds just 1.
  EXPECT_EQ(w.steps, 4);
  w.StopRoutine(id);
  Step(1);
  EXPECT_EQ(w.steps, 5);
  w.StopAllRoutines();
  Step(2);
  EXPECT_EQ(w.steps, 5);
}

TEST_F(RoutineTest, AwaitingAChildRoutineGoesOnWhenItEnds) {
  auto& w = MakeWaiter();
  w.StartRoutine(w.Parent());
  // Three frames are 0.05 s, within the child's wait of 0.1 s. After eight the child has added 1
  // and the parent 10.
  Step(3);
  EXPECT_EQ(w.steps, 0);
  Step(5);
  EXPECT_EQ(w.steps, 11);
}

TEST_F(RoutineTest, DelayedCallsRunOnceRepeatAndCancel) {
  auto& w = MakeWaiter();
  int once = 0, repeated = 0, cancelled = 0;
  w.CallLater("Once", 0.1f, [&] { ++once; });
  // First due after 0.1 s and then every 0.1 s, so 31 frames hold five calls.
  w.CallRepeating("Rep", 0.1f, 0.1f, [&] { ++repeated; });
  w.CallLater("Cancelled", 0.1f, [&] { ++cancelled; });
  EXPECT_TRUE(w.IsCallPending("Cancelled"));
  w.CancelCall("Cancelled");
  EXPECT_FALSE(w.IsCallPending("Cancelled"));
  Step(31);  // a little over 0.5 s
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeated, 5);
  EXPECT_EQ(cancelled, 0);
  EXPECT_TRUE(w.IsCallPending("Rep"));
  w.gameObject().SetActive(false);
  Step(12);
  EXPECT_EQ(repeated, 5) << "calls end when the object goes inactive";
}

}  // namespace
