// Scripted play: steps wait for the followed object's place, the time or the frame, then press,
// release and tap keys through the input system, with waits between; steps wait for a scene,
// click a screen point and end the run; bad scripts name the line.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "support/SceneTest.h"

namespace sd {
namespace {

class InputScriptTest : public sdtest::SceneTest {
 protected:
  void Start(const std::string& text) {
    std::string error;
    auto script = InputScript::Parse(text, "test.script", error);
    ASSERT_TRUE(script) << error;
    engine().AddSystem(std::make_unique<InputSystem>());
    script_ = &engine().AddSystem(std::make_unique<InputScript>(std::move(*script)));
    Layers::AddTag("Hero");
    LoadSceneText(R"({"objects": [{"name": "Hero", "tag": "Hero"}]})");
    hero_ = Find("Hero");
  }
  // Moves the hero by (dx, dy) every frame and steps one frame.
  void Walk(float dx, float dy = 0) {
    hero_->transform().Translate({dx, dy, 0});
    Step();
  }
  InputScript* script_ = nullptr;
  SceneObject* hero_ = nullptr;
};

TEST_F(InputScriptTest, StepsWaitForTheirPlaceThenPressKeysInOrder) {
  Start(
      "follow Hero\n"
      "press right            # at once\n"
      "x >= 1 and y <= 0.1: tap space\n"
      "x >= 2: press left shift; wait 0.1; release left shift\n"
      "landed: release right\n"
      "falling: tap escape\n");
  Step();  // the script queues its first press for the next frame
  Walk(0.25f, 0.01f);
  EXPECT_TRUE(Input::GetKeyDown("right"));
  int spaceFrame = -1, shiftDown = -1, shiftUp = -1;
  for (int frame = 2; frame < 20; ++frame) {
    Walk(0.25f, 0.01f);  // climbing: not landed
    if (Input::GetKeyDown("space") && Input::GetKeyUp("space")) spaceFrame = frame;
    if (Input::GetKeyDown("left shift")) shiftDown = frame;
    if (Input::GetKeyUp("left shift")) shiftUp = frame;
    EXPECT_TRUE(Input::GetKey("right")) << "it keeps climbing, so it has not landed";
  }
  // x reaches 1 after four moves, 2 after eight; each key lands in the frame after.
  EXPECT_EQ(spaceFrame, 5);
  EXPECT_EQ(shiftDown, 9);
  EXPECT_EQ(shiftUp, 9 + 6) << "0.1 s is six frames";
  EXPECT_FALSE(script_->finished());
  Walk(0.25f, -0.5f);  // falling: not landed
  Walk(0.25f);         // one level frame may be the top of a jump
  Walk(0.25f);         // two: walking on the ground, landed
  EXPECT_TRUE(Input::GetKey("right"));
  Walk(0.25f);
  EXPECT_FALSE(Input::GetKey("right"));
  Walk(0, 0.2f);  // rising is not falling
  Walk(0);
  EXPECT_FALSE(script_->finished());
  Walk(0, -0.2f);
  Walk(0);
  EXPECT_TRUE(Input::GetKeyDown("escape"));
  EXPECT_TRUE(script_->finished());
  EXPECT_TRUE(log().Contains("SCRIPT: test.script line 3 at frame 5 (x 1.00, y 0.04)"))
      << log().Dump();
}

TEST_F(InputScriptTest, TimeAndFrameConditionsNeedNoFollowedObject) {
  Start(
      "follow Nobody\n"
      "t >= 0.5: press s\n"
      "frame >= 40: release s\n"
      "x >= 0: tap space\n");
  int down = -1, up = -1;
  for (int frame = 1; frame <= 60; ++frame) {
    Step();
    if (Input::GetKeyDown("s")) down = frame;
    if (Input::GetKeyUp("s")) up = frame;
    EXPECT_FALSE(Input::GetKeyDown("space")) << "nothing to follow: the position never comes";
  }
  EXPECT_EQ(down, 31);
  EXPECT_EQ(up, 41);
  EXPECT_FALSE(script_->finished());
}

TEST_F(InputScriptTest, SceneConditionsWaitForTheSceneAndClicksTouchThePoint) {
  Start(
      "scene Test Scene: click 120 340\n"
      "scene Other: quit\n");
  Step();  // the click is queued for the next frame
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 120);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 340);
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Step(30);
  EXPECT_FALSE(engine().quitRequested()) << "\"Other\" is not the active scene yet";
  LoadSceneText(R"({"objects": []})", "Other");
  Step();
  EXPECT_TRUE(engine().quitRequested());
  EXPECT_TRUE(script_->finished());
}

TEST(InputScriptParse, BadLinesAreNamed) {
  const std::pair<const char*, const char*> cases[] = {
      {"jump\n", "line 1: an action is press, release, tap, click, wait or quit"},
      {"quit now\n", "line 1: an action is"},
      {"click 3\n", "line 1: click needs a screen point \"X Y\" in pixels"},
      {"click 3 four\n", "line 1: click needs a screen point"},
      {"\n# fine\npress nokey\n", "line 3: \"nokey\" is no key name"},
      {"x > 3: tap space\n", "line 1: a condition is"},
      {"z >= 3: tap space\n", "line 1: a condition is"},
      {"x >= three: tap space\n", "line 1: a condition is"},
      {"wait soon\n", "line 1: wait needs a number of seconds"},
      {"wait -1\n", "line 1: wait needs"},
  };
  for (auto [text, expected] : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(text, "bad.script", error)) << text;
    EXPECT_NE(error.find(std::string("bad.script, ") + expected), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace sd
