// The simple grounded enemy: its patrol, its attack rate, standing still while it sees its
// target, being pushed and killed, its minion limit and falling out when it dies that way.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/World.h"
#include "platformer/enemies/EnemyGrounded.h"
#include "platformer/enemies/EnemySupport.h"

namespace platformertest {
namespace {

using platformer::CheckTargetHelper;
using platformer::EnemyGrounded;
using Weapons = platformer::EnemyGrounded::WeaponsType;

// Puts an EnemyGrounded on the scene's ground strip, steps the frames and reads back its position,
// health, flags and spawned objects. Make gives each one a rest margin of 100 so that it keeps
// acting far from the character, and SeesPlayer adds a circle detector of radius 3 for tests that
// need a target in sight. Timed behaviour is checked by stepping to just before and just after the
// expected moment. Where an enemy is to disappear, a Ref taken beforehand is tested, since the
// plain reference is dead by then.
class SimpleGroundedTest : public EnemyTest {
 protected:
  void SetUp() override { StartLevel(); }
  EnemyGrounded& Make(float x) {
    auto& enemy = Spawn<EnemyGrounded>(x);
    enemy.restMargin = 100;
    return enemy;
  }
  static CheckTargetHelper& SeesPlayer(EnemyGrounded& enemy) {
    auto& detector = enemy.gameObject().AddComponent<platformer::CheckTargetHelper>();
    detector.targetLayer = sd::LayerMask::GetMask({"Player"});
    detector.checkTargetType = platformer::CheckTargetHelper::CheckTargetType::Circle;
    detector.radius = 3;
    return detector;
  }
};

TEST_F(SimpleGroundedTest, ItPatrolsThreeUnitsEachSideOfItsStart) {
  auto& enemy = Make(20);
  // Both start values lie outside the patrol (17 to 23), so the first step replaces them.
  float lo = 100, hi = -100;
  for (int i = 0; i < 12 * 60; ++i) {
    Step();
    lo = std::min(lo, enemy.transform().position().x);
    hi = std::max(hi, enemy.transform().position().x);
  }
  EXPECT_NEAR(lo, 17, 0.3f);
  EXPECT_NEAR(hi, 23, 0.3f);
}

TEST_F(SimpleGroundedTest, AMeleeEnemyStandsWhileItSeesThePlayerAndStrikesEveryTwoSeconds) {
  auto& enemy = Make(1.5f);
  enemy.attackType = Weapons::Melee;
  enemy.meleeAttackZone = 2;
  enemy.meleeDamage = 1;
  SeesPlayer(enemy);
  Hero().GodMode = false;
  const int full = Hero().Health;
  Step();
  const float x = enemy.transform().position().x;
  // With the step before it this is still short of 2 s. The 0.4 s further on brings the total to
  // about 2.2 s, past the first strike but well before a second at 4 s, so exactly one point of
  // health is lost.
  StepSeconds(1.8f);
  EXPECT_EQ(Hero().Health, full);  // the first strike comes 2 s after start
  EXPECT_NEAR(enemy.transform().position().x, x, 1e-3f);
  EXPECT_TRUE(enemy.isDetectingPlayer);
  StepSeconds(0.4f);
  EXPECT_EQ(Hero().Health, full - 1);
}

TEST_F(SimpleGroundedTest, AHitPushesItTheWayTheCharacterFacesAndASecondHitKills) {
  auto& enemy = Make(4);
  Step();
  enemy.TakeDamage(30, {5, 0}, &Hero().gameObject(), {});
  ASSERT_TRUE(enemy.healthBar);
  // A bar at 0.4 after 30 damage means 20 of 50 health is left, so the second hit of 30 kills.
  EXPECT_NEAR(enemy.healthBar->value(), 0.4f, 1e-4f);
  EXPECT_TRUE(enemy.isSocking);
  const float x = enemy.transform().position().x;
  StepSeconds(0.3f);
  EXPECT_GT(enemy.transform().position().x, x + 0.5f);  // the character faces right
  StepSeconds(0.3f);
  EXPECT_FALSE(enemy.isSocking);
  sd::Ref<sd::SceneObject> object = &enemy.gameObject();
  enemy.TakeDamage(30, {5, 0}, &Hero().gameObject(), {});
  EXPECT_TRUE(enemy.isDead);
  StepSeconds(1.1f);
  EXPECT_FALSE(object);
}

TEST_F(SimpleGroundedTest, ASpawnerKeepsAtMostThreeMinionsAndClearsTheGoneOnesFirst) {
  auto& enemy = Make(4);
  enemy.attackType = Weapons::Spawn;
  enemy.attackOnStart = true;
  enemy.attackRate = 0.5f;
  sd::SceneObject& point = sd::CreateObject("SpawnPoint");
  point.transform().SetParent(&enemy.transform(), false);
  enemy.spawnPoint = &point.transform();
  sd::SceneObject& minion = sd::CreateObject("Minion");
  // Live counts active objects only, so the inactive template is not taken for a minion.
  minion.SetActive(false);
  enemy.spawnObj = &minion;
  Step();
  for (int i = 0; i < 5; ++i) {
    // A counter at 0 lets the next step attack without waiting out the 0.5 s rate.
    enemy.attackRateCounter = 0;
    Step();
    if (enemy.activeSpawnedObj.size() < 3) enemy.AnimSpawn();
  }
  EXPECT_EQ(enemy.activeSpawnedObj.size(), 3u);
  EXPECT_EQ(Live("Minion").size(), 3u);
  // The list still holds three entries here, one of them gone; the next step cuts it to two.
  sd::DestroyImmediate(Live("Minion")[0]);
  enemy.attackRateCounter = 0;
  Step();  // clears the gone one, spawns nothing
  EXPECT_EQ(enemy.activeSpawnedObj.size(), 2u);
  // The counter has lost one frame's time at most and was not set back to 0.5, which shows that
  // the clearing step began no spawn.
  EXPECT_GT(enemy.attackRateCounter, -0.1f);
  EXPECT_LE(enemy.attackRateCounter, 0);
  enemy.attackRateCounter = 0;
  Step();
  EXPECT_NEAR(enemy.attackRateCounter, enemy.attackRate, 0.05f);  // this one may spawn
}

TEST_F(SimpleGroundedTest, AFalloutDeathHopsUpThenFallsThroughTheGroundAndIsGoneAfterASecond) {
  auto& enemy = Make(4);
  enemy.dieBehavior = platformer::DIEBEHAVIOR::FALLOUT;
  Step();
  sd::Ref<sd::SceneObject> object = &enemy.gameObject();
  const float y = enemy.transform().position().y;
  enemy.TakeDamage(100, {}, nullptr, {});
  StepSeconds(0.1f);
  EXPECT_GT(enemy.transform().position().y, y);
  StepSeconds(0.7f);
  // The body started at 0.51, resting on ground whose top is at 0, so a lower position means it
  // went through.
  EXPECT_LT(enemy.transform().position().y, y);
  StepSeconds(0.3f);
  EXPECT_FALSE(object);
}

}  // namespace
}  // namespace platformertest
