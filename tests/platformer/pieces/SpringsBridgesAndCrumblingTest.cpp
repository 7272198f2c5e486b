// The pieces the character stands on and that answer it: a spring that launches it, a bridge
// plank that drops and (by its respawn type) comes back, and a platform that crumbles and returns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsBody.h"
#include "platformer/CombatSupport.h"
#include "platformer/pieces/Bridge.h"
#include "platformer/pieces/DestroyPlatform.h"
#include "platformer/pieces/Spring.h"

namespace {

using platformer::RespawnType;

class SpringsBridgesAndCrumblingTest : public platformertest::CombatTest {
 protected:
  float HeroX() { return Hero().transform().position().x; }
  float HeroY() { return Hero().transform().position().y; }
  // A plank 1.5 wide and 0.2 high with its top at y 1, under the character, which is put on it.
  sd::SceneObject& Plank(const char* name) {
    sd::SceneObject& o = Block(name, "Foreground", {HeroX(), 0.9f}, {1.5f, 0.2f});
    Hero().transform().SetPosition({HeroX(), 1.66f, 0});
    return o;
  }
};

TEST_F(SpringsBridgesAndCrumblingTest, ASpringLaunchesTheCharacterToTheHeightItsPushGives) {
  for (float push : {10.0f, 16.0f}) {
    StartLevel();
    sd::SceneObject& pad = Plank("Spring");
    pad.AddComponent<platformer::Spring>().pushUp = push;
    const float top = HeroY();
    float peak = top;
    bool airJumps = false;
    for (int i = 0; i < 120; ++i) {
      Step();
      peak = std::max(peak, HeroY());
      if (!Hero().isGrounded() && Hero().numberOfJumpLeft == Hero().numberOfJumpMax)
        airJumps = true;
    }
    // From v = push under the character's gravity: v^2 / 2g (one frame of integration either way).
    const float expected = push * push / (2 * std::fabs(Hero().gravity));
    EXPECT_NEAR(peak - top, expected, push / 60 + 0.05f) << push;
    EXPECT_TRUE(airJumps) << push;
  }
}

TEST_F(SpringsBridgesAndCrumblingTest, ABridgePlankDropsAndComesBackOnlyAfterTime) {
  for (RespawnType type : {RespawnType::AfterTime, RespawnType::PlayerDead}) {
    StartLevel();
    sd::SceneObject& plank = Plank("Plank");
    plank.AddComponent<sd::PhysicsBody>().SetBodyType(sd::BodyType::Kinematic);
    auto& bridge = plank.AddComponent<platformer::Bridge>();
    bridge.respawnType = type;
    const sd::Vec3 home = plank.transform().position();
    StepSeconds(0.3f);
    EXPECT_TRUE(bridge.isWorking);
    EXPECT_EQ(plank.transform().position().y, home.y);  // still shaking, not yet dropping
    StepSeconds(0.5f);
    EXPECT_LT(plank.transform().position().y, home.y - 0.1f);  // dropping under gravity
    EXPECT_FALSE(plank.GetComponent<sd::BoxCollider>()->enabled());
    StepSeconds(1.0f);  // 1.3 s after it dropped
    const bool back = type == RespawnType::AfterTime;
    EXPECT_EQ(plank.transform().position().y == home.y, back) << static_cast<int>(type);
    EXPECT_EQ(plank.GetComponent<sd::BoxCollider>()->enabled(), back);
    EXPECT_EQ(plank.GetComponent<sd::PhysicsBody>()->isKinematic(), back);
  }
}

TEST_F(SpringsBridgesAndCrumblingTest, ACrumblingPlatformGoesAfterItsDelayAndComesBack) {
  struct Case {
    float timeLive, goBackIn;
  } cases[] = {{2, 3}, {0.5f, 1}};
  for (const Case& c : cases) {
    StartLevel();
    sd::SceneObject& slab = Plank("Slab");
    auto& crumble = slab.AddComponent<platformer::DestroyPlatform>();
    crumble.timeLive = c.timeLive;
    crumble.goBackIn = c.goBackIn;
    auto* box = slab.GetComponent<sd::BoxCollider>();
    StepSeconds(c.timeLive - 0.2f);
    EXPECT_TRUE(crumble.isWorking);
    EXPECT_TRUE(box->enabled()) << c.timeLive;
    EXPECT_TRUE(Hero().isGrounded());
    StepSeconds(0.4f);
    EXPECT_FALSE(box->enabled()) << c.timeLive;
    StepSeconds(0.3f);
    EXPECT_LT(HeroY(), 1.2f);  // the character fell through where it stood
    StepSeconds(c.goBackIn - 0.3f);
    EXPECT_TRUE(box->enabled()) << c.goBackIn;
    EXPECT_FALSE(crumble.isWorking);
  }
}

}  // namespace
