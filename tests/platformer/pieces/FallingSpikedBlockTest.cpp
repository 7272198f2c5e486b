// The spiked block that falls on or under the character: what sets it off, its shake before the
// fall, the character riding it down, its shattering on the ground and its coming back.
#include <gtest/gtest.h>

#include "platformer/CombatSupport.h"
#include "platformer/pieces/StandFallingSpikedObject.h"

namespace {

using platformer::RespawnType;

class FallingSpikedBlockTest : public platformertest::CombatTest {
 protected:
  platformer::StandFallingSpikedObject& SpikedBlock(sd::Vec2 at) {
    sd::SceneObject& o = Block("Spiked", "Foreground", at, {1, 1});
    auto& block = o.AddComponent<platformer::StandFallingSpikedObject>();
    block.passengerMask = sd::LayerMask::GetMask({"Player"});
    block.speed = 10;
    return block;
  }
  void PutHero(sd::Vec2 at) { Hero().transform().SetPosition({at.x, at.y, 0}); }
};

TEST_F(FallingSpikedBlockTest, ItFallsOnlyWhenTheCharacterPassesUnderOrStandsOnIt) {
  struct Case {
    const char* what;
    sd::Vec2 hero;  // relative to the block, at (0, 4)
    bool works;
  } cases[] = {
      {"under, 2 across", {2, -3.34f}, true},
      {"under, 4 across", {4, -3.34f}, false},
      {"on top", {0, 1.16f}, true},
      {"beside on the ground (3.3 below) with nothing above", {3.2f, -3.34f}, false},
  };
  for (const Case& c : cases) {
    StartLevel();
    const float x = Hero().transform().position().x;
    auto& block = SpikedBlock({x, 4});
    PutHero({x + c.hero.x, 4 + c.hero.y});
    Step(3);
    EXPECT_EQ(block.isWorked, c.works) << c.what;
  }
}

TEST_F(FallingSpikedBlockTest, ItShakesFallsCarriesItsRiderAndShattersOnTheGround) {
  StartLevel();
  const float x = Hero().transform().position().x;
  auto& block = SpikedBlock({x, 4});
  PutHero({x, 5.16f});
  Step(2);
  ASSERT_TRUE(block.isWorked);
  StepSeconds(0.9f);
  EXPECT_FALSE(block.isMoving);
  EXPECT_FLOAT_EQ(block.transform().position().y, 4);
  StepSeconds(0.3f);
  EXPECT_TRUE(block.isMoving);
  const float drop = 4 - block.transform().position().y;
  EXPECT_GT(drop, 0.5f);
  // The rider went down with it and still stands on it.
  EXPECT_NEAR(Hero().transform().position().y, 5.16f - drop, 0.05f);
  StepSeconds(0.5f);
  EXPECT_FALSE(block.gameObject().activeSelf());  // shattered 1 above the ground
}

TEST_F(FallingSpikedBlockTest, ItComesBackByItsRespawnType) {
  for (RespawnType type : {RespawnType::AfterTime, RespawnType::PlayerDead}) {
    StartLevel();
    const float x = Hero().transform().position().x;
    auto& block = SpikedBlock({x, 4});
    block.respawnType = type;
    block.delayRespawn = 2.5f;
    PutHero({x + 2, 0.66f});
    Step(2);
    PutHero({x + 8, 0.66f});  // out of its reach, so that it does not set off again at once
    StepSeconds(2);
    EXPECT_FALSE(block.gameObject().activeSelf());
    StepSeconds(0.6f);
    const bool back = type == RespawnType::AfterTime;
    EXPECT_EQ(block.gameObject().activeSelf(), back) << static_cast<int>(type);
    if (back) {
      EXPECT_FLOAT_EQ(block.transform().position().y, 4);
      EXPECT_FALSE(block.isWorked);
    }
  }
}

}  // namespace
