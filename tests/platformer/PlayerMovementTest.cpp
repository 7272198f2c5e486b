// The platformer character's movement through its keys and operations: the variable jump, the
// double jump and the ledge rule, dropping through a one-way platform, the wall slide and wall
// jump, a dodge into a wall, and the fall out of the level.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/Physics.h"
#include "platformer/PlaySceneSupport.h"

namespace {

using platformer::GameState;

class CharacterMovementTest : public platformertest::PlaySceneTest {
 protected:
  float Y() { return Hero().transform().position().y; }
  float X() { return Hero().transform().position().x; }
  float Bottom() { return Hero().FollowBounds().y; }
  void PlaceHero(sd::Vec2 p) {
    Hero().transform().SetPosition({p.x, p.y, 0});
    Hero().velocity = {0, 0, 0};
    sd::Physics::SyncTransforms();
  }
  // Steps until the character stands again (or 3 s passed); returns the highest bottom reached.
  float PeakUntilLanded() {
    float peak = Bottom();
    for (int i = 0; i < 180; ++i) {
      Step();
      peak = std::max(peak, Bottom());
      if (Hero().isGrounded() && Hero().velocity.y <= 0 && i > 2) break;
    }
    return peak;
  }
  float JumpPeak(int holdFrames) {
    const float start = Bottom();
    float peak = start;
    keys().PressKey("space");
    for (int i = 0; i < holdFrames; ++i) {
      Step();
      peak = std::max(peak, Bottom());
    }
    keys().ReleaseKey("space");
    return std::max(peak, PeakUntilLanded()) - start;
  }
};

TEST_F(CharacterMovementTest, AJumpReleasedEarlyIsLowerThanAHeldOne) {
  StartLevel();
  struct Case {
    int holdFrames;
    float height;
    float tolerance;
  } cases[] = {{60, 3.0f, 0.15f}, {1, 1.0f, 0.25f}};  // within a frame's rise at 60 fps
  for (const Case& c : cases)
    EXPECT_NEAR(JumpPeak(c.holdFrames), c.height, c.tolerance) << "held " << c.holdFrames;
  EXPECT_NEAR(Hero().gravity, -37.5f, 1e-3);
  EXPECT_NEAR(Hero().maxJumpVelocity, 15.0f, 1e-3);
  EXPECT_NEAR(Hero().minJumpVelocity, 8.66f, 0.01f);
}

TEST_F(CharacterMovementTest, AGroundJumpAllowsOneAirJumpAndALedgeNone) {
  StartLevel();
  int airJumps = 0;
  keys().TapKey("space");
  Step(10);
  for (int press = 0; press < 3; ++press) {
    const float before = Hero().velocity.y;
    keys().TapKey("space");
    Step();
    if (Hero().velocity.y > before + 1) ++airJumps;
    Step(5);
  }
  EXPECT_EQ(airJumps, 1);
  PeakUntilLanded();
  // Walk off the ledge's right edge and press jump while falling: nothing.
  PlaceHero({13.5f, 2.7f});
  Step(5);
  ASSERT_TRUE(Hero().isGrounded());
  keys().PressKey("right");
  StepUntil([&] { return !Hero().isGrounded(); }, 120);
  keys().ReleaseKey("right");
  Step(3);
  const float falling = Hero().velocity.y;
  keys().TapKey("space");
  Step();
  EXPECT_LE(Hero().velocity.y, falling);
}

TEST_F(CharacterMovementTest, HoldingDownDropsThroughAOneWayPlatform) {
  StartLevel();
  PlaceHero({3, 3.1f});
  Step(10);
  ASSERT_TRUE(Hero().isGrounded());
  EXPECT_NEAR(Bottom(), 2.4f, 0.03f);
  keys().PressKey("down");
  Step(30);
  keys().ReleaseKey("down");
  Step(30);
  EXPECT_NEAR(Bottom(), 0.0f, 0.03f);  // on the ground below
  // And it is passed from below by a jump: the character lands on its top.
  PlaceHero({3, 0.66f});
  Step(3);
  keys().PressKey("space");
  Step(40);
  keys().ReleaseKey("space");
  PeakUntilLanded();
  EXPECT_NEAR(Bottom(), 2.4f, 0.03f);
}

TEST_F(CharacterMovementTest, TheCharacterSlidesDownAWallAndLeapsAwayFromIt) {
  StartLevel();
  PlaceHero({-5.2f, 4});
  keys().PressKey("left");
  ASSERT_TRUE(StepUntil([&] { return Hero().wallSliding; }, 120));
  Step(20);
  EXPECT_TRUE(Hero().wallSliding);
  EXPECT_GE(Hero().velocity.y, -Hero().wallSlideSpeedHold - 1e-4f);  // the held slide is slow
  EXPECT_NEAR(Hero().FollowBounds().x, -6.0f, 0.06f);
  keys().TapKey("space");
  Step();
  keys().ReleaseKey("left");
  EXPECT_FALSE(Hero().wallSliding);
  EXPECT_TRUE(Hero().isFacingRight);
  EXPECT_GT(Hero().velocity.x, 0);
  EXPECT_GT(Hero().velocity.y, 0);
  Step(20);
  EXPECT_GT(X(), -4.5f);
}

TEST_F(CharacterMovementTest, ADodgeThatStartsAgainstAWallEndsFlushAgainstIt) {
  StartLevel();
  PlaceHero({-5.6f, 0.66f});
  keys().PressKey("left");
  Step(30);
  keys().ReleaseKey("left");
  Step();
  ASSERT_TRUE(Hero().controller->collisions.left);
  Hero().Dogge(false);
  EXPECT_TRUE(Hero().isDogging);
  Step();
  EXPECT_FALSE(Hero().isDogging);
  EXPECT_NEAR(Hero().FollowBounds().x, -6.0f, 1e-3);
}

TEST_F(CharacterMovementTest, ALongFallEndsInAHeavyLandingThatPinsTheCharacter) {
  StartLevel();
  struct Case {
    float fromHeight;
    bool heavy;
  } cases[] = {{30, true}, {3, false}};
  for (const Case& c : cases) {
    PlaceHero({20, c.fromHeight});
    Step();
    ASSERT_TRUE(StepUntil([&] { return Hero().isGrounded(); }, 600));
    EXPECT_EQ(Hero().forceStannding, c.heavy) << c.fromHeight;
    keys().PressKey("right");
    StepSeconds(0.5f);
    keys().ReleaseKey("right");
    // Pinned for fd_timeIdle (1 s): the run key moves nothing.
    EXPECT_EQ(X() == 20, c.heavy) << c.fromHeight;
    StepSeconds(1.0f);
    EXPECT_FALSE(Hero().forceStannding);
  }
}

TEST_F(CharacterMovementTest, FallingBelowTheCameraLimitIsAGameOver) {
  StartLevel();
  PlaceHero({20, -8});
  Step();
  EXPECT_NE(Game().State, GameState::Playing);
  EXPECT_EQ(platformer::GlobalValue::Attempt(), 1);
}

}  // namespace
