// The small reusable behaviours: spin, stepped turn, size pulse, follow, flip-book, effect choice.
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/AutoRotate.h"
#include "presentation/AutoRotateStep.h"
#include "presentation/AutoScale.h"
#include "presentation/AutoSetBoolAnim.h"
#include "presentation/EffectChoose.h"
#include "presentation/EffectChooseHelper.h"
#include "presentation/FollowObject.h"
#include "presentation/SimpleAnimation.h"
#include "support/SceneTest.h"

namespace {

// Builds a small scene for a behaviour, runs it for a counted number of frames and compares the
// resulting transform, sprite, animator flag or active state with numbers worked out by hand.
// Fields are set between AddComponent and the first Step, so the behaviour starts with the test's
// values. The timed tests walk through a table on one running object, so their cases depend on the
// order of the rows. The door and follow tests build fresh objects for a case and destroy them
// before the next one.
class SmallBehavioursTest : public sdtest::SceneTest {};

// Frames are 1/60 s in the fixture.
struct TimedCase {
  const char* what;
  // Frames to run since the previous case, not since the start: the counts add up down a table.
  int frames;
  float expected;
};

TEST_F(SmallBehavioursTest, AutoRotateTurnsBySpeedPerSecond) {
  auto& o = engine().CreateObject("Spinner");
  o.AddComponent<presentation::AutoRotate>().speed = 90;
  // 90 degrees a second is 1.5 a frame: 30 frames give 45, and the 90 after them make 120 frames,
  // or 180 degrees. The tolerance of 0.5 is below one frame's turn, so a lost or extra frame
  // fails.
  const TimedCase cases[] = {{"half a second", 30, 45}, {"two seconds in all", 90, 180}};
  for (const auto& c : cases) {
    Step(c.frames);
    EXPECT_NEAR(o.transform().localEulerAngles().z, c.expected, 0.5f) << c.what;
  }
}

TEST_F(SmallBehavioursTest, AutoRotateStepSweepsThenRests) {
  auto& o = engine().CreateObject("Ratchet");
  auto& step = o.AddComponent<presentation::AutoRotateStep>();
  step.target = &o.transform();
  // Defaults: 45 degrees swept over 0.1 s, then 1 s of rest.
  const TimedCase cases[] = {
      {"mid-sweep", 4, 22.5f},   {"first step done", 5, 45},   {"resting", 40, 45},
      {"still resting", 15, 45}, {"second step done", 12, 90},
  };
  // A sweep of 0.1 s takes 6 frames of 7.5 degrees. 22.5 after 4 frames is three such turns, so
  // one of those frames goes by without turning. The rest is checked at frames 49 and 64 in all,
  // and the second sweep is over by frame 76.
  for (const auto& c : cases) {
    Step(c.frames);
    EXPECT_NEAR(o.transform().eulerAngles().z, c.expected, 1.0f) << c.what;
  }
}

TEST_F(SmallBehavioursTest, AutoScaleGrowsAndShrinksAtTheirSpeeds) {
  auto& o = engine().CreateObject("Pulse");
  o.AddComponent<presentation::AutoScale>();
  // Grows by 20 % in 1 s, holds a frame, shrinks back twice as fast.
  const TimedCase cases[] = {
      {"half grown", 30, 1.1f},  {"grown", 30, 1.2f},       {"held at the top", 1, 1.2f},
      {"half shrunk", 15, 1.1f}, {"shrunk back", 15, 1.0f},
  };
  // The case ends fall at frames 30, 60, 61, 76 and 91. Growing adds 0.2 over 60 frames, while
  // shrinking takes it off in 30, hence 15 frames for each half of the way down.
  for (const auto& c : cases) {
    Step(c.frames);
    EXPECT_NEAR(o.transform().localScale().x, c.expected, 0.01f) << c.what;
    EXPECT_NEAR(o.transform().localScale().y, c.expected, 0.01f) << c.what;
  }
}

// With the defaults the first change comes 3 s after the start and the next ones every 2 s; the
// sound plays only with the character within 10 units in x and y.
TEST_F(SmallBehavioursTest, AutoSetBoolAnimFlipsOnItsRhythmAndSoundsOnlyNearTheCharacter) {
  struct Case {
    const char* what;
    float characterX;
    bool sounds;
  } cases[] = {{"near", 6, true}, {"far", 12, false}};
  WriteFile("animators/door.json",
            R"({"parameters": [{"name": "open", "type": "bool"}], "states": [{"name": "Idle"}],
                "transitions": [], "default": "Idle"})");
  sd::Resources::SetSearchRoots({tempDir()});
  std::string error;
  auto controller = sd::Resources::Load<sd::AnimatorController>("animators/door", error);
  ASSERT_TRUE(controller) << error;
  for (const auto& c : cases) {
    auto& character = engine().CreateObject("Character");
    character.tag = "Player";
    // The door stays where it was created, so characterX is meant as the distance along x: 6 is
    // inside the 10 units and 12 outside, while y is near in both cases.
    character.transform().SetPosition({c.characterX, 3, 0});
    auto& door = engine().CreateObject("Door");
    auto& animator = door.AddComponent<sd::Animator>();
    animator.controller = controller;
    auto& doorAnim = door.AddComponent<presentation::AutoSetBoolAnim>();
    doorAnim.anim = &animator;
    doorAnim.soundOpen = doorAnim.soundClose =
        std::make_shared<sd::BufferClip>("door", 48000, 1, std::vector<float>(4800, 0.1f));
    Step();
    EXPECT_TRUE(animator.GetBool("open")) << c.what;
    // With the first step this makes 176 frames, about 2.93 s, just short of the change. The 10
    // frames that follow reach 3.1 s, and the 120 after those reach 5.1 s, just past the second
    // change at 5 s.
    Step(60 * 3 - 5);
    EXPECT_TRUE(animator.GetBool("open")) << c.what << ": not before 3 s";
    EXPECT_EQ(door.GetComponent<sd::AudioSource>(), nullptr) << c.what;
    Step(10);
    EXPECT_FALSE(animator.GetBool("open")) << c.what << ": closed at 3 s";
    // The door gets no AudioSource from the test, so finding one after the change is the sign that
    // the sound was played.
    EXPECT_EQ(door.GetComponent<sd::AudioSource>() != nullptr, c.sounds) << c.what;
    Step(60 * 2);
    EXPECT_TRUE(animator.GetBool("open")) << c.what << ": open again 2 s later";
    sd::Destroy(&character);
    sd::Destroy(&door);
    // Runs a frame after the destroy calls, so that the next case does not start with two
    // characters tagged "Player".
    Step();
  }
}

TEST_F(SmallBehavioursTest, FollowObjectKeepsOffsetOnFollowedAxes) {
  struct Case {
    bool followX, followY;
    sd::Vec3 expected;
  } cases[] = {
      {true, true, {11, 18, 5}},
      {true, false, {11, 2, 5}},
      {false, true, {1, 18, 5}},
  };
  for (const auto& c : cases) {
    auto& target = engine().CreateObject("Target");
    target.transform().SetPosition({0, 0, 0});
    auto& f = engine().CreateObject("Follower");
    f.transform().SetPosition({1, 2, 5});
    auto& follow = f.AddComponent<presentation::FollowObject>();
    follow.target = &target.transform();
    follow.offset = {1, -2};
    follow.followX = c.followX;
    follow.followY = c.followY;
    Step();
    // The target moves in z as well, to -3, so a follower that copied z would not stay at 5.
    target.transform().SetPosition({10, 20, -3});
    Step();
    const sd::Vec3 p = f.transform().position();
    EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << c.followX << c.followY;
    EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << c.followX << c.followY;
    EXPECT_NEAR(p.z, c.expected.z, 1e-4f) << "keeps its own z";
    sd::Destroy(&target);
    sd::Destroy(&f);
    Step();
  }
}

TEST_F(SmallBehavioursTest, SimpleAnimationShowsSpritesInOrderAndWraps) {
  auto& o = engine().CreateObject("Flipbook");
  auto& renderer = o.AddComponent<sd::SpriteRenderer>();
  auto& anim = o.AddComponent<presentation::SimpleAnimation>();
  anim.ownerSpriteRenderer = &renderer;
  // The sprites are empty; only their pointers tell them apart, which is what the loop below
  // compares.
  for (int i = 0; i < 3; ++i) anim.spriters.push_back(std::make_shared<sd::Sprite>());
  Step(7);  // past the random start (at most 0.1 s): the first sprite shows
  std::vector<int> seen;
  // Stops at five changes, enough to see the wrap from 2 back to 0. The limit of 60 frames ends
  // the loop if the animation stalls, and the short list then fails the comparison.
  for (int frame = 0; frame < 60 && seen.size() < 5; ++frame) {
    for (int i = 0; i < 3; ++i) {
      // A sprite stays up for several frames, so it is noted only when it differs from the last
      // one noted.
      if (renderer.sprite == anim.spriters[static_cast<size_t>(i)] &&
          (seen.empty() || seen.back() != i))
        seen.push_back(i);
    }
    Step();
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0, 1}));
}

TEST_F(SmallBehavioursTest, EffectChooseShowsOnlyTheChosenVariant) {
  auto& a = engine().CreateObject("A");
  auto& b = engine().CreateObject("B");
  auto& c = engine().CreateObject("C");
  auto& chooser = engine().CreateObject("Chooser").AddComponent<presentation::EffectChoose>();
  chooser.effectType = presentation::EffectType::Effect2;
  chooser.FX1 = &a;
  chooser.FX2 = &b;
  chooser.FX3 = &c;
  Step();
  EXPECT_FALSE(a.activeSelf());
  EXPECT_TRUE(b.activeSelf());
  EXPECT_FALSE(c.activeSelf());
}

TEST_F(SmallBehavioursTest, EffectChooseHelperWithoutAutoDestroyKeepsCopyFollowing) {
  auto& effect = engine().CreateObject("Spark");
  effect.SetActive(false);  // a template
  auto& owner = engine().CreateObject("Owner");
  owner.transform().SetPosition({3, 4, 0});
  owner.AddComponent<presentation::EffectChooseHelper>().Effect1 = &effect;
  Step();
  sd::SceneObject* copy = nullptr;
  // The copy is found by its FollowObject, since the test holds no pointer to it and adds no such
  // component itself.
  for (auto* f : sd::FindObjectsOfType<presentation::FollowObject>()) copy = &f->gameObject();
  ASSERT_NE(copy, nullptr) << "the copy follows its owner";
  owner.transform().SetPosition({8, 1, 0});
  // Ten seconds of frames, long enough to show that the copy lasts and has taken the owner's new
  // position.
  Step(60 * 10);
  sd::Ref<sd::SceneObject> ownerRef(&owner);
  EXPECT_TRUE(ownerRef) << "autoDestroy 0 never removes it";
  EXPECT_NEAR(copy->transform().position().x, 8, 1e-4f);
  EXPECT_NEAR(copy->transform().position().y, 1, 1e-4f);
}

}  // namespace
