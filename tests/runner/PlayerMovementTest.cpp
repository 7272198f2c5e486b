// The runner character's controller: which touch jumps, the forward push, stopping, freezing
// mid-jump, the stomp bounce and landings on the ground layer.
#include <gtest/gtest.h>

#include "platform/core/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "runner/AudioPlayer.h"
#include "runner/JumpTap.h"
#include "runner/PlayerMovement.h"
#include "runner/RunnerTestSupport.h"

namespace {

using runner::JumpTap;
using runner::PlayerMovement;

// Tests the choice alone, without a scene. The cases fit one rule: touches on the UI are skipped,
// and the first one left counts only if it began in this frame.
TEST(JumpTapChoice, OnlyATouchBegunAwayFromUiJumps) {
  using T = JumpTap::Touch;
  struct Case {
    const char* what;
    // In order: the finger's number, whether the touch began in this frame, and whether it is on
    // the UI. The order of the list matters, as the held finger that hides a later tap shows.
    std::vector<T> touches;
    bool jumps;
  };
  const Case cases[] = {
      {"no touch", {}, false},
      {"new tap on free space", {{0, true, false}}, true},
      {"new tap on a button", {{0, true, true}}, false},
      {"finger held on free space", {{0, false, false}}, false},
      {"finger resting on a button, second finger taps free space",
       {{0, false, true}, {1, true, false}},
       true},
      {"two new taps, both on buttons", {{0, true, true}, {1, true, true}}, false},
      {"finger held on free space hides a new tap after it",
       {{0, false, false}, {1, true, false}},
       false},
      {"new tap on free space before a tap on a button", {{0, true, false}, {1, true, true}}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(JumpTap::Counts(c.touches), c.jumps) << c.what;
}

// Puts the character on flat ground with an animator, so that tests can drive the controller by
// calls and compare velocity, state names and sounds.
class PlayerMovementTest : public runnertest::RunnerSceneTest {
 protected:
  PlayerMovementTest() {
    // Written in the constructor so that the file is there before a scene refers to it. The two
    // jump states lead to each other through different triggers, and "run" leads back from both;
    // from running only "jump" leads away.
    WriteFile("animators/player.json", R"({
      "parameters": [{"name": "jump", "type": "trigger"}, {"name": "double_jump", "type": "trigger"},
                     {"name": "run", "type": "trigger"}],
      "states": [{"name": "Player_Run"}, {"name": "Player_Jumping", "loop": false},
                 {"name": "Rabbit_DoubleJump", "loop": false}],
      "transitions": [
        {"from": "Player_Run", "to": "Player_Jumping", "conditions": [{"param": "jump"}]},
        {"from": "Player_Jumping", "to": "Rabbit_DoubleJump", "conditions": [{"param": "double_jump"}]},
        {"from": "Rabbit_DoubleJump", "to": "Player_Jumping", "conditions": [{"param": "jump"}]},
        {"from": "Player_Jumping", "to": "Player_Run", "conditions": [{"param": "run"}]},
        {"from": "Rabbit_DoubleJump", "to": "Player_Run", "conditions": [{"param": "run"}]}]})");
  }
  // Ground on the "Foreground" layer, the character standing a little above it.
  PlayerMovement& LoadRun(int extraJumpsValue = 1) {
    // The ground's top is at 0.5, so the character, half a unit from centre to feet, rests at y =
    // 1 and starts 0.2 above that. The feet then sit exactly on the surface, within the check
    // radius of 0.05. Ground without friction leaves the forward speed to the controller.
    LoadSceneText(R"({"objects": [
      {"name": "Audio", "components": [{"type": "AudioPlayer"}]},
      {"name": "Ground", "layer": "Foreground", "position": [0, 0],
       "components": [{"type": "BoxCollider", "size": [400, 1], "friction": 0}]},
      {"id": "dust", "name": "Dust", "components": [{"type": "ParticleEffect",
        "playOnAwake": false, "burst": 5, "rate": 0}]},
      {"id": "player", "name": "Player", "tag": "Player", "position": [0, 1.2],
       "components": [
        {"type": "PhysicsBody", "gravityScale": 3, "freezeRotation": true},
        {"type": "BoxCollider", "size": [1, 1]},
        {"type": "Animator", "controller": "animators/player"},
        {"type": "AudioSource", "playOnAwake": false, "loop": true},
        {"type": "PlayerMovement", "moveSpeed": 250, "jumpSpeed": 10,
         "extraJumpsValue": )" +
                  std::to_string(extraJumpsValue) + R"(,
         "groundCheck": "#feet", "checkRadius": 0.05, "whatIsGround": ["Foreground"],
         "jumpLandingEffect": "#dust"}],
       "children": [{"id": "feet", "name": "Feet", "position": [0, -0.5]}]}]})");
    auto* movement = sd::FindObjectOfType<PlayerMovement>();
    EXPECT_NE(movement, nullptr);
    // The sounds are short, so they run out between the stages of a test. They are generated here
    // because the scene text names no audio files.
    movement->jumpSound = Clip(0.2);
    movement->jumpLandingSound = Clip(0.2);
    sd::Find("Player")->GetComponent<sd::AudioSource>()->clip = Clip(0.5);
    return *movement;
  }
  static sd::PhysicsBody& Body() { return *sd::Find("Player")->GetComponent<sd::PhysicsBody>(); }
  static int AudioPlayerSources() {
    // The number of sources on this object serves as a measure of the sounds started; tests
    // compare it before and after an action.
    return SourceCount(sd::Find("Audio")->transform().gameObject());
  }
};

// The same run with touch and key input, and a pause button in the screen's top-left corner.
class PlayerJumpTest : public PlayerMovementTest {
 protected:
  // The button covers 10 to 70 on both axes from the top-left corner, so (30, 30) is on it and
  // (300, 200) is far outside.
  static constexpr sd::Vec2 kOnButton{30, 30};
  static constexpr sd::Vec2 kFreeSpace{300, 200};

  PlayerJumpTest() {
    // The same size as the canvas's reference resolution, so one canvas unit is one pixel and the
    // button's rectangle can be read in touch coordinates.
    sd::Screen::SetSize(400, 300);
    // The engine owns both systems; the fixture keeps plain pointers to feed them with events.
    input_ = &engine().AddSystem(std::make_unique<sd::InputSystem>());
    // Leaves the scripted fingers as the only source of touches.
    input_->mouseAsTouch = false;
    ui_ = &engine().AddSystem(std::make_unique<sd::UiSystem>());
    script_ = std::make_unique<sd::ScriptedInput>(*input_);
  }
  // Builds the pause button once the scene is loaded (a load replaces every object).
  void AddPauseButton() {
    sd::SceneObject& canvasObject = sd::CreateObject("Canvas");
    canvasObject.AddComponent<sd::Canvas>().referenceResolution = {400, 300};
    sd::SceneObject& button = sd::CreateObject("PauseButton");
    button.transform().SetParent(&canvasObject.transform(), false);
    auto& rect = button.AddComponent<sd::RectTransform>();
    // Anchor and pivot are both the top-left corner, so the offset (10, -10) moves the button 10
    // units in from both edges.
    rect.anchorMin = rect.anchorMax = {0, 1};
    rect.pivot = {0, 1};
    rect.anchoredPosition = {10, -10};
    rect.sizeDelta = {60, 60};
    button.AddComponent<sd::Image>();
    button.AddComponent<sd::Button>();
  }
  PlayerMovement& LoadGroundedRun(int extraJumpsValue) {
    // The load has to come first, since it would remove the button.
    PlayerMovement& movement = LoadRun(extraJumpsValue);
    movement.jumpSound = Clip(10);  // outlasts the test, so every jump adds one sound
    AddPauseButton();
    // Gives the character time to drop the 0.2 units to the ground and settle, so each test starts
    // from a grounded state.
    StepSeconds(0.5f);
    EXPECT_TRUE(movement.isGrounded);
    return movement;
  }
  // A finger lands this frame, as both the game's input and the UI see it.
  void FingerDown(int finger, sd::Vec2 at) {
    // Both systems must hear of the finger: the game reads the new touch from the input, and the
    // UI supplies whether it is on a button. Told to one alone, a tap on the button could not be
    // told from one beside it.
    script_->BeginTouch(finger, at);
    ui_->PushPointer({finger, sd::UiPointerPhase::Began, at});
  }
  void FingerUp(int finger, sd::Vec2 at) {
    script_->EndTouch(finger, at);
    ui_->PushPointer({finger, sd::UiPointerPhase::Ended, at});
  }
  // One tap; true if that frame jumped (the upward speed was set anew).
  bool TapJumps(sd::Vec2 at = kFreeSpace) {
    FingerDown(0, at);
    Step();
    // The scene's jump speed is 10 and gravity eats into it from the next physics step on, so
    // exactly 10 marks a jump made in this frame and not one still under way.
    const bool jumped = Body().velocity().y == 10;
    // Without lifting the finger the next tap would be a held touch, which does not jump.
    FingerUp(0, at);
    Step();
    return jumped;
  }
  sd::ScriptedInput& script() { return *script_; }

 private:
  sd::InputSystem* input_ = nullptr;
  sd::UiSystem* ui_ = nullptr;
  std::unique_ptr<sd::ScriptedInput> script_;
};

TEST_F(PlayerJumpTest, TouchBegunOnAButtonNeverJumpsButASecondFingerOnFreeSpaceDoes) {
  PlayerMovement& movement = LoadGroundedRun(1);
  // The count at rest, against which the ignored touch must add nothing and the accepted one
  // exactly one.
  const int sounds = AudioPlayerSources();
  FingerDown(0, kOnButton);
  Step();
  EXPECT_NE(Body().velocity().y, 10);
  EXPECT_EQ(movement.extraJumps, 1);
  EXPECT_EQ(AudioPlayerSources(), sounds);

  FingerDown(1, kFreeSpace);  // the first finger rests on the button
  Step();
  EXPECT_FLOAT_EQ(Body().velocity().y, 10);
  // A jump from the ground takes one from the counter too, here from 1 to 0.
  EXPECT_EQ(movement.extraJumps, 0);
  EXPECT_EQ(AudioPlayerSources(), sounds + 1);
}

TEST_F(PlayerJumpTest, WithoutExtraJumpsOnlyTheGroundJumpsOncePerLanding) {
  PlayerMovement& movement = LoadGroundedRun(0);
  EXPECT_TRUE(TapJumps());
  // Long enough to be clear of the ground, so the next tap is judged as one in the air.
  StepSeconds(0.15f);
  const int sounds = AudioPlayerSources();
  // A refused tap must leave no trace at all: no speed, no sound, no change of state and no
  // trigger waiting to fire at the next chance.
  const std::string state = movement.animator->GetCurrentStateName();
  EXPECT_FALSE(TapJumps()) << "in the air";
  EXPECT_EQ(AudioPlayerSources(), sounds);
  EXPECT_EQ(movement.animator->GetCurrentStateName(), state);
  EXPECT_FALSE(movement.animator->GetBool("double_jump"));

  ASSERT_TRUE(StepUntil([&] { return movement.isGrounded; }, 120));
  // The ground check reaches slightly below the feet and can report ground just before the landing
  // is over, so the body gets a moment to settle.
  StepSeconds(0.2f);
  EXPECT_TRUE(TapJumps()) << "landed again";
}

TEST_F(PlayerJumpTest, AirJumpsCountDownToNothingAndAlternateTheJumpStates) {
  PlayerMovement& movement = LoadGroundedRun(2);
  EXPECT_TRUE(TapJumps());
  EXPECT_EQ(movement.animator->GetCurrentStateName(), "Player_Jumping");
  // The ground test of the first physics step after a jump runs before the body has moved, so
  // it still finds the ground and the air jumps are granted once more.
  StepSeconds(0.1f);
  // The first tap had taken the counter to 1, and this regrant puts it back to 2, so two more
  // jumps are possible in the air.
  EXPECT_EQ(movement.extraJumps, 2);
  EXPECT_TRUE(TapJumps());
  EXPECT_EQ(movement.extraJumps, 1);
  // The second jump takes the double-jump state and the third goes back to the plain one, so that
  // each jump visibly starts a new animation.
  EXPECT_EQ(movement.animator->GetCurrentStateName(), "Rabbit_DoubleJump");
  StepSeconds(0.1f);
  EXPECT_TRUE(TapJumps());
  EXPECT_EQ(movement.extraJumps, 0);
  EXPECT_EQ(movement.animator->GetCurrentStateName(), "Player_Jumping");
  StepSeconds(0.1f);
  // The counter is at 0 and the ground is out of reach, so the fourth tap is refused.
  EXPECT_FALSE(TapJumps());
}

TEST_F(PlayerJumpTest, SpaceKeyJumpsAndStoppedOrFrozenIgnoresInput) {
  PlayerMovement& movement = LoadGroundedRun(1);
  script().TapKey("space");
  Step();
  EXPECT_FLOAT_EQ(Body().velocity().y, 10);
  ASSERT_TRUE(StepUntil([&] { return movement.isGrounded; }, 120));
  StepSeconds(0.2f);

  movement.StopMovement();
  // StopMovement and Freeze block the input separately. Movement is started again before the
  // freeze, so the second refusal can come only from the freeze.
  EXPECT_FALSE(TapJumps());
  movement.StartMovement();
  movement.Freeze();
  EXPECT_FALSE(TapJumps());
  movement.Unfreeze();
  StepSeconds(0.1f);
  // A jump after the release shows that the taps refused meanwhile have left nothing blocked.
  EXPECT_TRUE(TapJumps());
}

TEST_F(PlayerMovementTest, RunsRightAtMoveSpeedTimesThePhysicsStep) {
  PlayerMovement& movement = LoadRun();
  StepSeconds(1);
  EXPECT_TRUE(movement.isGrounded);
  // The speed is the product of the field and the physics step: with a step of 0.02 s, 250 gives 5
  // units a second, which fits the distance of more than 4 after 1 s.
  EXPECT_NEAR(Body().velocity().x, 250 * sd::Time::fixedDeltaTime(), 1e-4);
  EXPECT_GT(sd::Find("Player")->transform().position().x, 4);
  // The scene text does not set this field, so the component must have found the source by itself.
  ASSERT_TRUE(movement.runAudioSource);
  EXPECT_TRUE(movement.runAudioSource->isPlaying());
  // Jumps without any touch, which lets this fixture do without the input systems.
  movement.JumpOnce();
  StepSeconds(0.15f);
  EXPECT_FALSE(movement.isGrounded);
  EXPECT_FALSE(movement.runAudioSource->isPlaying()) << "the run sound stops in the air";
}

TEST_F(PlayerMovementTest, StopKeepsGravityButNoForwardSpeed) {
  PlayerMovement& movement = LoadRun();
  StepSeconds(0.5f);
  movement.JumpOnce();
  StepSeconds(0.1f);
  // Called in mid-jump, because on the ground one could not see that gravity goes on working.
  movement.StopMovement();
  const float xAtStop = sd::Find("Player")->transform().position().x;
  const float yAtStop = sd::Find("Player")->transform().position().y;
  // The forward speed is gone at once, before another frame has passed.
  EXPECT_EQ(Body().velocity().x, 0);
  EXPECT_FALSE(movement.canMove);
  StepSeconds(1.5f);
  EXPECT_NEAR(sd::Find("Player")->transform().position().x, xAtStop, 0.05);
  EXPECT_LT(sd::Find("Player")->transform().position().y, yAtStop);
  // 1 is the resting height: the ground's top at 0.5 plus half the character's box.
  EXPECT_NEAR(sd::Find("Player")->transform().position().y, 1, 0.1);  // landed again

  movement.StartMovement();
  StepSeconds(0.2f);
  EXPECT_GT(Body().velocity().x, 0);
}

TEST_F(PlayerMovementTest, FreezeAndUnfreezeGiveBackTheExactVelocityMidJump) {
  PlayerMovement& movement = LoadRun();
  StepSeconds(0.5f);
  movement.JumpOnce();
  StepSeconds(0.15f);
  const sd::Vec2 inFlight = Body().velocity();
  // The jump must still be rising, so that an upward speed is at stake when the body is frozen.
  ASSERT_GT(inFlight.y, 0);
  const sd::Vec3 where = sd::Find("Player")->transform().position();

  movement.Freeze();
  EXPECT_FALSE(Body().simulated());
  ASSERT_TRUE(movement.animator);
  EXPECT_FALSE(movement.animator->enabled());
  // Two seconds are longer than the rest of the jump, so any motion left would change the
  // position.
  StepSeconds(2);
  EXPECT_EQ(sd::Find("Player")->transform().position(), where);

  movement.Unfreeze();
  EXPECT_TRUE(Body().simulated());
  EXPECT_TRUE(movement.animator->enabled());
  // Compared exactly: the velocity is kept during the freeze and given back, and no physics step
  // runs between the release and this check.
  EXPECT_EQ(Body().velocity(), inFlight);
}

TEST_F(PlayerMovementTest, StompBounceRefillsTwoAirJumps) {
  // With an allowance of 0, the two jumps found afterwards can come only from the bounce.
  PlayerMovement& movement = LoadRun(0);
  StepSeconds(0.5f);
  movement.JumpOnce();
  EXPECT_EQ(movement.extraJumps, 2);
  // Set within the call, whereas the animator needs the next frame to change its state.
  EXPECT_FLOAT_EQ(Body().velocity().y, 10);
  Step();
  EXPECT_EQ(movement.animator->GetCurrentStateName(), "Player_Jumping");
}

TEST_F(PlayerMovementTest, TouchingGroundPlaysTheLandingAndEndsTheJumpAnimation) {
  PlayerMovement& movement = LoadRun();
  StepSeconds(0.5f);
  auto* dust = sd::Find("Dust")->GetComponent<sd::ParticleEffect>();
  // The drop at the start has already played the landing dust. It is cleared so that dust seen
  // later belongs to the jump below.
  dust->Stop();
  dust->Clear();
  // Lets the 0.2 s sound of the first landing run out, so that it does not blur the count of
  // sources.
  StepSeconds(0.5f);
  const int sourcesBefore = AudioPlayerSources();

  movement.JumpOnce();
  StepSeconds(0.2f);
  // Guards the end of the test: the return to running means something only if the jump animation
  // was really on.
  ASSERT_EQ(movement.animator->GetCurrentStateName(), "Player_Jumping");
  ASSERT_TRUE(StepUntil([&] { return dust->isPlaying(); }, 300));
  EXPECT_GT(AudioPlayerSources(), sourcesBefore);
  Step();
  EXPECT_EQ(movement.animator->GetCurrentStateName(), "Player_Run");
  // A trigger left set would start a jump animation on the ground, so landing must leave both of
  // them clear.
  EXPECT_FALSE(movement.animator->GetBool("jump"));
  EXPECT_FALSE(movement.animator->GetBool("double_jump"));
}

TEST_F(PlayerMovementTest, RunningOntoTheNextPieceOfGroundLandsAgain) {
  LoadRun();
  auto& next = sd::CreateObject("Next Ground");
  next.layer = runnertest::kForegroundLayer;
  // The first ground ends at x = 200 and this piece, 20 wide around 210, begins there with its top
  // at the same height, so there is neither gap nor step.
  next.transform().SetPosition({210, 0});
  next.AddComponent<sd::BoxCollider>().SetSize({20, 1});
  auto* dust = sd::Find("Dust")->GetComponent<sd::ParticleEffect>();
  StepSeconds(0.5f);
  dust->Stop();
  dust->Clear();
  // The box's right edge is at 199.2 + 0.5 = 199.7, so the character meets the new piece after 0.3
  // units while still standing on the old one.
  sd::Find("Player")->transform().SetPosition({199.2f, 1});
  // The dust plays although the character was never in the air: the landing hangs on the contact
  // with another ground collider, not on a fall.
  EXPECT_TRUE(StepUntil([&] { return dust->isPlaying(); }, 120));
}

}  // namespace
