// The traps that hurt the character: a contact hazard (with its stomp), a flame jet and a spear
// row whose spears rise out of the ground one after the other.
#include <gtest/gtest.h>

#include "platformer/CombatSupport.h"
#include "platformer/pieces/FlameFire.h"
#include "platformer/pieces/GiveDamageToPlayer.h"
#include "platformer/pieces/SimplePathedMoving.h"
#include "platformer/pieces/SpearTrap.h"

namespace {

class TrapsTest : public platformertest::CombatTest {
 protected:
  float HeroX() { return Hero().transform().position().x; }
  // Health to spare and no hurt blink, so that every hit the trap gives shows.
  void Sturdy() {
    Hero().Health = 10000;
    Hero().rateGetDmg = 0;
  }
  sd::SceneObject& Trigger(const char* name, sd::Vec2 at, sd::Vec2 size) {
    sd::SceneObject& o = Block(name, "Default", at, size);
    o.GetComponent<sd::BoxCollider>()->SetTrigger(true);
    return o;
  }
};

TEST_F(TrapsTest, AContactHazardHurtsAtItsRateOrIsStompedFromAbove) {
  struct Case {
    const char* what;
    float hazardY;  // the character stands with its centre at y 0.66
    bool killOnHead;
    int hits;      // of 35 in the first 1.1 s
    bool bounces;  // or is pushed back, away from the hazard
  } cases[] = {
      {"beside", 0.66f, false, 6, false},
      {"under, no stomp", 0.2f, false, 6, false},
      {"under, stomped", 0.2f, true, 0, true},
  };
  for (const Case& c : cases) {
    StartLevel();
    Sturdy();
    const sd::Vec3 start = Hero().transform().position();
    sd::SceneObject& hazard = Trigger("Thorns", {start.x + 0.3f, c.hazardY}, {0.6f, 0.6f});
    auto& damage = hazard.AddComponent<platformer::GiveDamageToPlayer>();
    damage.canBeKillOnHead = c.killOnHead;
    Step(6);
    const sd::Vec3 moved = Hero().transform().position() - start;
    EXPECT_EQ(moved.y > 0.2f, c.bounces) << c.what << " " << moved.y;
    EXPECT_EQ(moved.x < -0.1f, !c.bounces) << c.what << " " << moved.x;
    Hero().transform().SetPosition({hazard.transform().position().x - 0.3f, 0.66f, 0});
    for (int i = 0; i < 60; ++i) {
      Step();
      Hero().transform().SetPosition({hazard.transform().position().x - 0.3f, 0.66f, 0});
    }
    // One hit every 0.2 s, give or take the one that lands on the last step.
    EXPECT_NEAR(10000 - Hero().Health, 35 * c.hits, 35) << c.what;
  }
}

TEST_F(TrapsTest, AFlameHurtsOncePerJet) {
  StartLevel();
  Sturdy();
  sd::SceneObject& jet = Trigger("Flame", {HeroX(), 0.66f}, {1, 1});
  jet.AddComponent<platformer::FlameFire>();
  StepSeconds(2.9f);
  EXPECT_EQ(Hero().Health, 10000);
  StepSeconds(0.2f);
  EXPECT_EQ(Hero().Health, 10000 - 50);
  Hero().transform().SetPosition({jet.transform().position().x, 0.66f, 0});  // it was pushed off
  StepSeconds(2.7f);  // the jet does not hurt again until the next one
  EXPECT_EQ(Hero().Health, 10000 - 50);
  StepSeconds(0.4f);
  EXPECT_EQ(Hero().Health, 10000 - 100);
}

TEST_F(TrapsTest, ASpearTrapHurtsOnlyOnceItsSpearsAreOut) {
  StartLevel();
  Sturdy();
  // A spear: a damage trigger 0.2 wide and 1 high; it waits 1.5 below the ground.
  sd::SceneObject& spear = Trigger("Spear", {0, 0}, {0.2f, 1});
  spear.AddComponent<platformer::GiveDamageToPlayer>().pushPlayerBack = {0, 0};
  spear.SetActive(false);
  sd::SceneObject& trapObject = sd::CreateObject("Spears");
  trapObject.transform().SetPosition({HeroX() + 3, 0, 0});
  trapObject.SetActive(false);
  auto& trap = trapObject.AddComponent<platformer::SpearTrap>();
  trap.spearObj = &spear;
  trap.numberOfSpear = 3;
  trap.arrangeToRight = true;
  trap.offset = {0, -1.5f};
  trap.localWaypoints = {{0, 0, 0}, {0, 2, 0}};
  trap.checkSize = {1, 2};
  trap.checkOffset = {0, 1, 0};
  trapObject.SetActive(true);
  Step();
  ASSERT_EQ(trap.spearList.size(), 3u);
  EXPECT_FLOAT_EQ(trap.spearList[0]->transform().position().y, -1);  // the first stands 0.5 out
  EXPECT_FLOAT_EQ(trap.spearList[2]->transform().position().x, HeroX() + 3.6f);
  StepSeconds(1);
  EXPECT_EQ(trap.spearList[0]->GetComponent<platformer::SimplePathedMoving>(), nullptr);
  // The character steps into the check box above the third spear, which is still underground.
  Hero().transform().SetPosition({HeroX() + 3.6f, 0.66f, 0});
  StepSeconds(0.3f);
  EXPECT_EQ(Hero().Health, 10000);
  EXPECT_LT(trap.spearList[2]->transform().position().y, -1.4f);
  StepSeconds(0.6f);  // the first after its warning, the others 0.1 s apart, at 10 units/s
  EXPECT_NEAR(trap.spearList[2]->transform().position().y, 0.5f, 1e-4f);
  EXPECT_LT(Hero().Health, 10000);
}

TEST_F(TrapsTest, APathedMoverGoesOnceOrBackAndForthWithItsWaits) {
  struct Case {
    bool loop;
    float seconds;
    float x;  // where it is then, starting at 0 with a leg of 2 at 2 units/s and waits of 0.5
  } cases[] = {{false, 1.2f, 2}, {false, 4, 2}, {true, 1.2f, 2}, {true, 2.5f, 0}};
  for (const Case& c : cases) {
    StartLevel();
    sd::SceneObject& mover = sd::CreateObject("Mover");
    auto& path = mover.AddComponent<platformer::SimplePathedMoving>();
    path.Init(0, 2, {{0, 0, 0}, {2, 0, 0}}, c.loop);
    StepSeconds(c.seconds);
    EXPECT_NEAR(mover.transform().position().x, c.x, 0.05f) << c.loop << " " << c.seconds;
    EXPECT_EQ(mover.GetComponent<platformer::SimplePathedMoving>() != nullptr, c.loop);
  }
}

}  // namespace
