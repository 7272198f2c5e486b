// Moving platforms against a passenger driven like the character (gravity, then its solver): a
// rider carried up, down and sideways at several speeds stays on the top with no gap and no
// overlap, a platform waits its waitTime at every waypoint, an eased leg eases in and out, a
// halted one keeps its place on the path, and a platform pushing the character sideways into a
// wall does not push it into the wall.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platformer/Controller2D.h"
#include "platformer/PlatformerTestSupport.h"
#include "platformer/pieces/PlatformController.h"
#include "platformer/pieces/PlatformControllerNEW.h"

namespace {

using platformer::Controller2D;
using platformer::PlatformControllerNEW;

constexpr int kPassengerLayer = 9;
constexpr float kGravity = -30;  // units per second squared, about the character's

// A 4 x 0.5 platform centred at the origin (its top at y 0.25) running from its start to `to`,
// a 1 x 1 rider standing on its top, and a wall whose left face is at x 6.
std::string Level(const std::string& component, sd::Vec2 to, float speed, float waitTime) {
  return R"({"objects": [
  {"name": "Platform", "layer": "Foreground", "components": [
    {"type": "BoxCollider", "size": [4, 0.5]},
    {"type": ")" +
         component + R"(", "passengerMask": ["Player"], "speed": )" + std::to_string(speed) +
         R"(, "waitTime": )" + std::to_string(waitTime) + R"(,
     "localWaypoints": [[0, 0, 0], [)" +
         std::to_string(to.x) + ", " + std::to_string(to.y) + R"(, 0]]}]},
  {"name": "Wall", "layer": "Foreground", "position": [6.5, 0],
   "components": [{"type": "BoxCollider", "size": [1, 40]}]},
  {"name": "Rider", "layer": "Player", "position": [0, 0.75], "components": [
    {"type": "BoxCollider", "size": [1, 1], "isTrigger": true},
    {"type": "Controller2D", "collisionMask": ["Foreground"]}]}]})";
}

class MovingPlatformTest : public platformertest::PlatformerTest {
 protected:
  MovingPlatformTest() { sd::Layers::SetName(kPassengerLayer, "Player"); }

  Controller2D& Rider() { return Find<Controller2D>("Rider"); }
  sd::Transform& Platform() { return sd::Find("Platform")->transform(); }
  float Gap() {
    return (Rider().transform().position().y - 0.5f) - (Platform().position().y + 0.25f);
  }

  // One frame of the character's own motion (gravity through its solver), then the engine's
  // frame, in which the platform moves.
  void Frame() {
    Controller2D& rider = Rider();
    vy_ += kGravity * frameSeconds;
    rider.Move({0, vy_ * frameSeconds}, false);
    if (rider.collisions.below || rider.collisions.above) vy_ = 0;
    Step();
  }

  float vy_ = 0;
};

struct RideCase {
  const char* name;
  sd::Vec2 direction;
  float speed;
};

TEST_F(MovingPlatformTest, ARiderStaysOnTheTopWithNoGapOrOverlapForTenSeconds) {
  const RideCase cases[] = {
      {"up 1", {0, 1}, 1},        {"up 5", {0, 1}, 5},        {"up 20", {0, 1}, 20},
      {"down 1", {0, -1}, 1},     {"down 5", {0, -1}, 5},     {"down 20", {0, -1}, 20},
      {"sideways 1", {-1, 0}, 1}, {"sideways 5", {-1, 0}, 5}, {"sideways 20", {-1, 0}, 20},
  };
  for (const RideCase& c : cases) {
    SCOPED_TRACE(c.name);
    const float reach = c.speed * 12;  // the path is not ended within the 10 s
    // The platform waits half a second first: the rider has settled on it before it moves.
    LoadSceneText(Level("PlatformControllerNEW", c.direction * reach, c.speed, 0.5f));
    vy_ = 0;
    for (int i = 0; i < 30; ++i) Frame();
    const float offsetX = Rider().transform().position().x - Platform().position().x;
    float worstGap = 0, worstOverlap = 0;
    const int frames = static_cast<int>(9.5f / frameSeconds);
    for (int i = 0; i < frames; ++i) {
      Frame();
      worstGap = std::max(worstGap, Gap());
      worstOverlap = std::min(worstOverlap, Gap());
    }
    const sd::Vec3 moved = Platform().position();
    EXPECT_NEAR(sd::Vec2(moved.x, moved.y).Length(), c.speed * 9.5f, c.speed * 0.05f + 0.05f);
    EXPECT_LE(worstGap, 2 * Controller2D::skinWidth + 1e-3f);
    EXPECT_GE(worstOverlap, -1e-3f);
    EXPECT_NEAR(Rider().transform().position().x - Platform().position().x, offsetX, 1e-3f);
    EXPECT_TRUE(Rider().collisions.below);
  }
}

TEST_F(MovingPlatformTest, APlatformWaitsItsWaitTimeAtEveryWaypoint) {
  for (const char* component : {"PlatformControllerNEW", "PlatformController"}) {
    SCOPED_TRACE(component);
    LoadSceneText(Level(component, {0, 6}, 3, 1));
    // Frames in which the platform stands still, grouped into stops.
    std::vector<int> stops;
    int still = 0;
    float lastY = Platform().position().y;
    for (int i = 0; i < static_cast<int>(10 / frameSeconds); ++i) {
      Step();
      const float y = Platform().position().y;
      if (y == lastY) {
        ++still;
      } else if (still > 0) {
        stops.push_back(still);
        still = 0;
      }
      lastY = y;
    }
    // A start wait, then the 2 s legs each end in a 1 s wait: at 0, 6, 0 within 10 s.
    ASSERT_GE(stops.size(), 3u);
    for (int frames : stops) EXPECT_NEAR(frames * frameSeconds, 1.0f, 2.5f * frameSeconds);
  }
}

TEST_F(MovingPlatformTest, AnEasedLegIsATenthAlongAtAQuarterOfItsTimeAndHalfwayAtHalf) {
  struct Case {
    float easeAmount, seconds, along;
  };
  // A 6-unit leg at 3 units/s takes 2 s; the platform first waits its 1 s.
  const Case cases[] = {{0, 0.5f, 1.5f}, {0, 1, 3}, {1, 0.5f, 0.6f}, {1, 1, 3}, {1, 1.5f, 5.4f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ease " << c.easeAmount << " at " << c.seconds << " s");
    std::string level = Level("PlatformControllerNEW", {0, 6}, 3, 1);
    level.replace(level.find("\"speed\""), 0,
                  "\"easeAmount\": " + std::to_string(c.easeAmount) + ", ");
    LoadSceneText(level);
    Step();  // the start frame, in which the wait begins
    StepSeconds(1 + c.seconds);
    EXPECT_NEAR(Platform().position().y, c.along,
                0.15f);  // two frames at the fastest (4.5 units/s)
  }
}

TEST_F(MovingPlatformTest, AHaltedPlatformKeepsItsPlaceOnThePathAndResumesFromIt) {
  LoadSceneText(Level("PlatformControllerNEW", {0, 6}, 3, 0));
  auto& platform = Find<PlatformControllerNEW>("Platform");
  StepSeconds(1);
  platform.IOnStopMovingOn();
  const float heldY = Platform().position().y;
  const float heldPercent = platform.percentBetweenWaypoints;
  StepSeconds(1);
  EXPECT_FLOAT_EQ(Platform().position().y, heldY);
  EXPECT_FLOAT_EQ(platform.percentBetweenWaypoints, heldPercent);
  platform.IOnStopMovingOff();
  Step();
  EXPECT_NEAR(Platform().position().y - heldY, 3 * frameSeconds, 1e-3f);
}

TEST_F(MovingPlatformTest, APlatformPushesTheCharacterSidewaysButNotIntoAWall) {
  // The platform's right edge runs from x 2 to 5.5; the wall's face is at 6, less than the
  // rider's width beyond it: the rider is pushed up to the wall and stops there.
  LoadSceneText(Level("PlatformControllerNEW", {3.5f, 0}, 5, 1));
  Rider().transform().SetPosition({2.6f, 0, 0});
  sd::Physics::SyncTransforms();
  for (int i = 0; i < 110; ++i) {
    Step();
    EXPECT_LE(Rider().transform().position().x + 0.5f, 6 + 1e-3f) << "frame " << i;
  }
  EXPECT_NEAR(Platform().position().x, 3.5f, 1e-3f);
  // Up against it: the solver stops a blocked mover where it stood, so within one frame's push.
  EXPECT_NEAR(Rider().transform().position().x + 0.5f, 6, 5.0f / 60 + 0.01f);
}

}  // namespace
