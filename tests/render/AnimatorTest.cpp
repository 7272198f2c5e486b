// The animation controller: the runner's jump states under its triggers, trigger lifetime,
// exit times and number conditions, events, speed and freezing, and broken controller files.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "render/RenderTestSupport.h"

namespace sd {
namespace {

constexpr float kFrame = 1.0f / 60;

// Receives the runner clip's "Step" events.
class StepCounter : public Behaviour {
 public:
  int steps = 0;
  void Step() { ++steps; }
  // Publishing the method under the name "Step" is what lets a clip event, which knows only the
  // name, call it.
  static void Describe(TypeInfo<StepCounter>& t) { t.Method("Step", &StepCounter::Step); }
};

class AnimatorTest : public ::testing::Test {
 protected:
  // The assets are selected before the controller is loaded from them. The object owns the
  // components and the fixture keeps plain pointers to them. A failed ASSERT_TRUE here also keeps
  // the test body from running, so no test works with a null controller.
  void SetUp() override {
    test::UseProjectAssets();
    TypeRegistry::Instance().Register<StepCounter>("RenderTest.StepCounter");
    SceneObject& o = engine.CreateObject("Player");
    sprite = &o.AddComponent<SpriteRenderer>();
    steps = &o.AddComponent<StepCounter>();
    animator = &o.AddComponent<Animator>();
    std::string error;
    animator->controller = Resources::Load<AnimatorController>("animators/runner", error);
    ASSERT_TRUE(animator->controller) << error;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
  // Part of the runner's landing: no pending jump trigger may fire after touching ground.
  void Land() {
    // Does nothing on the ground, so "run" is never left waiting there. In the air both jump
    // triggers are cleared before "run" is set.
    if (animator->IsCurrentState("Player_Jumping") ||
        animator->IsCurrentState("Rabbit_DoubleJump")) {
      animator->ResetTrigger("double_jump");
      animator->ResetTrigger("jump");
      animator->SetTrigger("run");
    }
  }
  // The runner's jump: a second jump while in the single-jump state is the double jump.
  void Jump() {
    // The state is looked at now, but it changes only in a frame. Two calls without a frame
    // between them would both set "jump" and give no double jump.
    animator->SetTrigger(animator->IsCurrentState("Player_Jumping") ? "double_jump" : "jump");
  }

  Engine engine;
  SpriteRenderer* sprite = nullptr;
  StepCounter* steps = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, RunnerJumpStatesFollowTheTriggers) {
  // The first frame puts the animator into its default state.
  Frames(1);
  EXPECT_EQ(animator->GetCurrentStateName(), "Player_Run");
  EXPECT_TRUE(animator->IsCurrentStateTag("Ground"));

  Jump();
  Frames(1);
  EXPECT_EQ(animator->GetCurrentStateName(), "Player_Jumping");
  // GetBool also reads triggers, and here it shows whether one is still waiting.
  EXPECT_FALSE(animator->GetBool("jump")) << "the transition consumes its trigger";
  // The new state's picture is shown in the same frame as the transition.
  EXPECT_EQ(sprite->sprite->name, "sprites/demo/runner_jump");

  Jump();
  Frames(1);
  EXPECT_EQ(animator->GetCurrentStateName(), "Rabbit_DoubleJump");
  EXPECT_TRUE(animator->IsCurrentStateTag("Air"));

  Land();
  Frames(1);
  EXPECT_EQ(animator->GetCurrentStateName(), "Player_Run");
  EXPECT_FALSE(animator->GetBool("run"));

  // A stomp bounce mid double jump sets "jump" and shows the single jump again.
  Jump();
  Frames(1);
  Jump();
  Frames(1);
  animator->SetTrigger("jump");
  Frames(1);
  EXPECT_EQ(animator->GetCurrentStateName(), "Player_Jumping");
}

TEST_F(AnimatorTest, TriggerStaysSetUntilConsumedOrReset) {
  Frames(1);
  // No transition from running tests "double_jump": it waits, set, for many frames.
  animator->SetTrigger("double_jump");
  Frames(30);
  EXPECT_EQ(animator->GetCurrentStateName(), "Player_Run");
  EXPECT_TRUE(animator->GetBool("double_jump"));

  // The stale trigger fires as soon as a state that tests it is reached.
  animator->SetTrigger("jump");
  // Two triggers are waiting now, but a frame takes one transition: "jump" fires first, and
  // "double_jump", left from the ground, fires in the next frame.
  Frames(1);
  EXPECT_EQ(animator->GetCurrentStateName(), "Player_Jumping");
  Frames(1);
  EXPECT_EQ(animator->GetCurrentStateName(), "Rabbit_DoubleJump");

  // Landing resets both jump triggers, so a "jump" set in the air never fires on the ground.
  animator->SetTrigger("jump");
  // The character is in the double jump here, so Land() clears the "jump" just set and sets "run".
  // The three frames give a surviving trigger time to show itself.
  Land();
  Frames(3);
  EXPECT_EQ(animator->GetCurrentStateName(), "Player_Run");
  EXPECT_FALSE(animator->GetBool("jump"));

  animator->SetTrigger("double_jump");
  animator->ResetTrigger("double_jump");
  animator->SetTrigger("jump");
  // One frame reaches the jump; the other two would move on to the double jump if the reset had
  // left its trigger set.
  Frames(3);
  EXPECT_EQ(animator->GetCurrentStateName(), "Player_Jumping") << "a reset trigger is gone";
}

TEST_F(AnimatorTest, ClipFramesEventsAndSpeed) {
  // Run clip: 2 frames at 10 fps, "Step" at 0 s and 0.1 s of every 0.2 s loop.
  Frames(3);
  // Three frames are 0.05 s, inside the first picture's 0.1 s; nine frames are 0.15 s, inside the
  // second's.
  EXPECT_EQ(sprite->sprite->name, "sprites/demo/runner_run_0");
  Frames(6);  // 0.15 s
  EXPECT_EQ(sprite->sprite->name, "sprites/demo/runner_run_1");
  // The total is 57 frames. Stopping at 0.95 s, midway between two events, keeps rounding of the
  // summed frame times from changing the count.
  Frames(57 - 9);  // 0.95 s in all: events at 0, 0.1, ..., 0.9
  EXPECT_EQ(steps->steps, 10);

  // At speed 0 the clip time stands at 0.95 s, so no event is passed and the next part goes on
  // from there.
  animator->speed = 0;
  Frames(30);
  EXPECT_EQ(steps->steps, 10);
  animator->speed = 2;
  Frames(3);  // 0.1 s of clip at double speed passes 0.95 .. 1.05: the event at 1.0
  EXPECT_EQ(steps->steps, 11);
}

TEST_F(AnimatorTest, DisabledAnimatorIsFrozen) {
  Frames(1);
  animator->SetEnabled(false);
  animator->SetTrigger("jump");
  Frames(10);
  EXPECT_EQ(animator->GetCurrentStateName(), "Player_Run");
  // The one step is the event at 0 s, from the frame before the switch-off.
  EXPECT_EQ(steps->steps, 1);
  animator->SetEnabled(true);
  // The trigger set while the animator was off has been kept and fires in the first frame after it
  // is enabled.
  Frames(1);
  EXPECT_EQ(animator->GetCurrentStateName(), "Player_Jumping");
}

TEST_F(AnimatorTest, PlayAnyStateAndWrongNames) {
  LogCapture log;
  // Play takes effect at once, without a frame and without a transition. An unknown name leaves
  // the current state alone and logs a warning.
  animator->Play("Rabbit_DoubleJump");
  EXPECT_EQ(animator->GetCurrentStateName(), "Rabbit_DoubleJump");
  animator->Play("No_Such_State");
  EXPECT_EQ(animator->GetCurrentStateName(), "Rabbit_DoubleJump");
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "ANIMATOR: \"animators/runner\" has no state \"No_Such_State\""));

  // A bool is not used up as a trigger is, so the any-state condition stays true in each of the
  // following frames until it is cleared.
  animator->SetBool("isDead", true);
  Frames(1);
  EXPECT_EQ(animator->GetCurrentStateName(), "Player_Dead");
  Frames(5);
  EXPECT_EQ(animator->GetCurrentStateName(), "Player_Dead") << "any-state does not restart itself";
  animator->SetBool("isDead", false);
  Frames(1);
  EXPECT_EQ(animator->GetCurrentStateName(), "Player_Run");

  // The same wrong name is used twice but must be reported once, so a call repeated each frame
  // would not flood the log.
  animator->SetTrigger("jmup");
  animator->SetTrigger("jmup");
  // Parameters are matched by name and type: "jump" exists as a trigger, so it is not found as a
  // float.
  animator->SetFloat("jump", 1);  // right name, wrong type
  EXPECT_EQ(
      log.Count("ANIMATOR: \"animators/runner\" has no trigger parameter \"jmup\" (on \"Player\")"),
      1u);
  EXPECT_TRUE(log.Contains(
      "ANIMATOR: \"animators/runner\" has no float parameter \"jump\" (on \"Player\")"));
}

// Exit time and number conditions on a controller written inline.
TEST(AnimatorConditions, ExitTimeAndNumberTests) {
  test::UseProjectAssets();
  Engine engine;
  // "hits" starts at 3 because the any-state transition tests it for 0 and would otherwise lead to
  // "Hurt" from the start. "Intro" has two pictures at 10 fps, so its exit time of 1.0, one full
  // clip, is 0.2 s.
  const char* json = R"({
    "parameters": [ {"name": "speed", "type": "float"}, {"name": "hits", "type": "int", "default": 3} ],
    "states": [
      {"name": "Intro", "frames": ["sprites/demo/coin", "sprites/demo/coin"], "fps": 10, "loop": false},
      {"name": "Idle", "frames": ["sprites/demo/coin"]},
      {"name": "Walk", "frames": ["sprites/demo/coin"]},
      {"name": "Hurt", "frames": ["sprites/demo/coin"]} ],
    "transitions": [
      {"from": "Intro", "to": "Idle", "exitTime": 1.0},
      {"from": "Idle", "to": "Walk", "conditions": [{"param": "speed", "op": ">", "value": 0.1}]},
      {"from": "Walk", "to": "Idle", "conditions": [{"param": "speed", "op": "<", "value": 0.1}]},
      {"from": "*", "to": "Hurt", "conditions": [{"param": "hits", "op": "==", "value": 0}]} ],
    "default": "Intro" })";
  std::string error;
  auto controller = AnimatorController::Parse(json, "inline", error);
  ASSERT_TRUE(controller) << error;
  SceneObject& o = engine.CreateObject("Walker");
  auto& a = o.AddComponent<Animator>();
  a.controller = controller;

  a.SetFloat("speed", 1);  // Idle -> Walk must wait for the intro clip (0.2 s) to end
  // Advance is called directly, which gives the test exact clip times instead of whole engine
  // frames.
  a.Advance(0.15f);
  EXPECT_EQ(a.GetCurrentStateName(), "Intro");
  // At 0.21 s the intro is over. The speed already satisfies the next condition as well, yet this
  // call stops at "Idle" and "Walk" follows in the next one: one transition per call.
  a.Advance(0.06f);
  EXPECT_EQ(a.GetCurrentStateName(), "Idle");
  a.Advance(kFrame);
  EXPECT_EQ(a.GetCurrentStateName(), "Walk");
  // Below the threshold of 0.1, which leads back to "Idle"; the same value then keeps it there
  // until "hits" becomes 0.
  a.SetFloat("speed", 0.05f);
  a.Advance(kFrame);
  EXPECT_EQ(a.GetCurrentStateName(), "Idle");
  EXPECT_EQ(a.GetInteger("hits"), 3);
  a.SetInteger("hits", 0);
  a.Advance(kFrame);
  EXPECT_EQ(a.GetCurrentStateName(), "Hurt");
}

TEST(AnimatorControllerFile, BrokenFilesGiveOneClearSentence) {
  test::UseProjectAssets();
  // Each row pairs a controller text with a part of the message it must give. Where the fault is
  // inside a list, the message names the entry by its index, counted from 0, or by its name.
  const struct {
    const char* json;
    const char* error;
  } cases[] = {
      {"{", "animator \"bad\": not valid JSON"},
      {"[]", "animator \"bad\": expected an object with \"states\""},
      {R"({"states": []})", "animator \"bad\": needs at least one state"},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})", "state name \"A\" is used twice"},
      {R"({"states": [{"name": "A", "fps": 0}]})",
       "state 0 \"A\": \"fps\" must be a positive number"},
      {R"({"parameters": [{"name": "p", "type": "string"}], "states": [{"name": "A"}]})",
       "parameter 0 \"p\": type must be trigger, bool, int or float"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
       "transition 0: unknown state \"B\""},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "*", "to": "A"}]})",
       "transition 0: needs at least one condition or an exit time"},
      {R"({"parameters": [{"name": "t"}], "states": [{"name": "A"}],
           "transitions": [{"from": "A", "to": "A", "conditions": [{"param": "t", "op": ">", "value": 1}]}]})",
       "\"t\" takes op \"true\" or \"false\", not \">\""},
      {R"({"parameters": [{"name": "f", "type": "float"}], "states": [{"name": "A"}],
           "transitions": [{"from": "A", "to": "A", "conditions": [{"param": "f", "op": ">"}]}]})",
       "op \">\" needs a number \"value\""},
      {R"({"states": [{"name": "A", "events": [{"time": -1, "call": "X"}]}]})",
       "each event needs \"time\""},
      {R"({"states": [{"name": "A"}], "default": "Z"})", "\"default\" must name a state"},
  };
  for (const auto& c : cases) {
    // A fresh string for each row, so a message left from the row before cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(AnimatorController::Parse(c.json, "bad", error)) << c.json;
    // Searches for a part of the message, which lets most rows leave out the leading animator
    // name.
    EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error << "\nfor: " << c.json;
  }
  std::string error;
  // A missing file takes another path, through Resources::Load, and its message is compared in
  // full.
  EXPECT_FALSE(Resources::Load<AnimatorController>("animators/none", error));
  EXPECT_EQ(error, "animator \"animators/none\" not found");
}

}  // namespace
}  // namespace sd
