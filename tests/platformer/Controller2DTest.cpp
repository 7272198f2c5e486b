// The ray-cast solver against a small level: a 45-degree slope walked up and down, a one-way
// platform passed from below, landed on and dropped through, a wall contact, the short probe of a
// slow mover, nearest-hit-wins along a ray, and the standing-on-platform switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platformer/Controller2D.h"
#include "platformer/PlatformerTestSupport.h"

namespace {

using platformer::Controller2D;

// Ground top at y 0 from x -10 to 30; a slope rising 45 degrees from (2, 0) to (6, 4) with a
// plateau beyond; a wall whose right face is at x -3; a one-way platform with its top at y 3
// between x -1 and 1 (tag "Through", layer "Platform"). The mover is a 1 x 1 box.
const char* kLevelJson = R"({"objects": [
  {"name": "Ground", "layer": "Foreground", "position": [10, -0.5],
   "components": [{"type": "BoxCollider", "size": [40, 1]}]},
  {"name": "Slope", "layer": "Foreground",
   "components": [{"type": "PolygonCollider", "points": [[2, 0], [6, 4], [6, 0]]}]},
  {"name": "Plateau", "layer": "Foreground", "position": [10, 2],
   "components": [{"type": "BoxCollider", "size": [8, 4]}]},
  {"name": "Wall", "layer": "Foreground", "position": [-3.5, 5],
   "components": [{"type": "BoxCollider", "size": [1, 10]}]},
  {"name": "OneWay", "tag": "Through", "layer": "Platform", "position": [0, 2.9],
   "components": [{"type": "BoxCollider", "size": [2, 0.2]}]},
  {"name": "Mover", "position": [0, 0.5], "components": [
    {"type": "BoxCollider", "size": [1, 1], "isTrigger": true},
    {"type": "Controller2D", "collisionMask": ["Foreground", "Platform"]}]}]})";

class Controller2DTest : public platformertest::PlatformerTest {
 protected:
  Controller2D& Load() {
    LoadSceneText(kLevelJson);
    Step();
    return Find<Controller2D>("Mover");
  }
  static sd::Vec3 At(const Controller2D& c) { return c.transform().position(); }
  static void Place(Controller2D& c, sd::Vec2 p) {
    c.transform().SetPosition({p.x, p.y, 0});
    sd::Physics::SyncTransforms();
  }
  // Moves every frame with a constant run and gravity of 1/60 unit per frame squared (a
  // displacement that grows downward, as a character's fall does).
  static void Run(Controller2D& c, float dx, int frames, sd::Vec2 input = {0, 0}) {
    float vy = 0;
    for (int i = 0; i < frames; ++i) {
      vy -= 0.01f;
      c.Move({dx, vy}, input);
      if (c.collisions.below || c.collisions.above) vy = 0;
    }
  }
};

TEST_F(Controller2DTest, WalksUpAndDownAFortyFiveDegreeSlopeOnItsSurface) {
  Controller2D& mover = Load();
  Place(mover, {1, 0.5f});
  bool climbed = false;
  for (int i = 0; i < 40; ++i) {
    mover.Move({0.08f, -0.02f}, {1, 0});
    const float bottom = At(mover).y - 0.5f;
    const float left = At(mover).x - 0.5f, right = At(mover).x + 0.5f;
    if (right > 2.2f && right < 5.8f) {
      EXPECT_TRUE(mover.collisions.climbingSlope) << "frame " << i;
      EXPECT_TRUE(mover.collisions.below) << "frame " << i;
      EXPECT_NEAR(mover.collisions.slopeAngle, 45, 0.5f);
      // The box's front bottom corner rides the slope, a skin above it.
      EXPECT_NEAR(bottom, right - 2, 0.05f) << "frame " << i;
      climbed = true;
    }
    (void)left;
  }
  EXPECT_TRUE(climbed);
  // Down again: every frame stays on the surface (no hop off the slope).
  Place(mover, {5.0f, 0.5f + 3.5f + 0.02f});
  bool descended = false;
  for (int i = 0; i < 30; ++i) {
    mover.Move({-0.08f, -0.02f}, {-1, 0});
    const float left = At(mover).x - 0.5f;
    if (left > 2.4f && left < 5.6f) {
      EXPECT_TRUE(mover.collisions.below) << "frame " << i;
      EXPECT_NEAR(At(mover).y - 0.5f, left + 1 - 2, 0.06f) << "frame " << i;  // the front corner
      descended = descended || mover.collisions.descendingSlope;
    }
  }
  EXPECT_TRUE(descended);
}

TEST_F(Controller2DTest, AOneWayPlatformIsPassedFromBelowAndLandedOnFromAbove) {
  Controller2D& mover = Load();
  Place(mover, {0, 1.5f});
  for (int i = 0; i < 20; ++i) {
    mover.Move({0, 0.15f}, {0, 0});
    EXPECT_FALSE(mover.collisions.above) << "frame " << i;
  }
  EXPECT_GT(At(mover).y - 0.5f, 3.0f);  // through the platform
  Run(mover, 0, 90);
  EXPECT_TRUE(mover.collisions.below);
  EXPECT_NEAR(At(mover).y - 0.5f, 3.0f, 0.03f);  // standing on its top
  EXPECT_EQ(mover.collisions.ClosestHit.collider->gameObject().name, "OneWay");
}

TEST_F(Controller2DTest, HoldingDownDropsThroughAOneWayPlatformOntoTheGround) {
  Controller2D& mover = Load();
  Place(mover, {0, 3.52f});
  Run(mover, 0, 5);
  ASSERT_TRUE(mover.collisions.below);
  mover.Move({0, -0.05f}, {0, -1});
  EXPECT_TRUE(mover.collisions.fallingThroughPlatform);
  EXPECT_FALSE(mover.collisions.below);
  Run(mover, 0, 120);
  EXPECT_NEAR(At(mover).y - 0.5f, 0.0f, 0.03f);  // on the ground, not on the platform
  Step(8);                                       // the drop-through lasts 0.1 s
  EXPECT_FALSE(mover.collisions.fallingThroughPlatform);
}

TEST_F(Controller2DTest, WallsStopTheMoverWithinOneFrameOfTheWallAndReportTheSide) {
  Controller2D& mover = Load();
  struct Case {
    sd::Vec2 start;
    float dx;
  } cases[] = {{{-1.0f, 0.5f}, -0.3f},     // a fast mover
               {{-2.45f, 0.5f}, -0.01f}};  // a slow one still probes 0.075 ahead
  for (const Case& c : cases) {
    Place(mover, c.start);
    for (int i = 0; i < 40; ++i) mover.Move({c.dx, 0}, {-1, 0});
    EXPECT_TRUE(mover.collisions.left) << c.dx;
    EXPECT_FALSE(mover.collisions.right);
    EXPECT_EQ(mover.collisions.faceDir, -1);
    // A blocked move does not move at all, so the mover rests short of the wall by less than
    // one frame's reach, and never inside it.
    const float left = At(mover).x - 0.5f;
    EXPECT_GE(left, -3.0f) << c.dx;
    EXPECT_LE(left, -3.0f + std::max(-c.dx, 0.075f)) << c.dx;
    EXPECT_EQ(mover.collisions.ClosestHit.collider->gameObject().name, "Wall");
  }
}

TEST_F(Controller2DTest, TheNearestBlockingHitOfARayWins) {
  Controller2D& mover = Load();
  // A fast fall onto a thin ledge with a block just below it, both within one frame's reach:
  // the mover lands on the ledge, not inside it on the block beneath.
  for (auto [name, y, height] :
       {std::tuple{"Ledge", 6.0f, 0.2f}, std::tuple{"Block", 5.0f, 1.0f}}) {
    sd::SceneObject& o = sd::CreateObject(name);
    o.layer = sd::Layers::NameToLayer("Foreground");
    o.transform().SetPosition({15, y, 0});
    o.AddComponent<sd::BoxCollider>().SetSize({2, height});
  }
  Step();
  Place(mover, {15, 6.7f});
  mover.Move({0, -2.0f}, {0, 0});
  EXPECT_TRUE(mover.collisions.below);
  EXPECT_NEAR(At(mover).y - 0.5f, 6.1f, 0.03f);
  EXPECT_EQ(mover.collisions.ClosestHit.collider->gameObject().name, "Ledge");
}

TEST_F(Controller2DTest, StandingOnAPlatformCountsAsGroundedWhateverTheRaysFound) {
  Controller2D& mover = Load();
  Place(mover, {0, 8});
  mover.Move({0, 0.1f}, true);
  EXPECT_TRUE(mover.collisions.below);
  mover.Move({0, 0.1f}, false);
  EXPECT_FALSE(mover.collisions.below);
}

}  // namespace
