// The grounded enemy: patrol and turning, detection by its shapes with line of sight, the freeze,
// burn and shock, contact damage, resting far away and what becomes of one that falls out of the
// level.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "game/BuildPaths.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/data/ObjectTemplate.h"
#include "platformer/GiveDamageToTarget.h"
#include "platformer/enemies/EnemySupport.h"
#include "platformer/enemies/SmartEnemyGrounded.h"

namespace platformertest {
namespace {

using platformer::CheckTargetHelper;
using platformer::ENEMYEFFECT;
using platformer::SmartEnemyGrounded;

// Places grounded enemies at chosen spots, steps the scene and reads back where they are, which
// way they face and what state they are in. Span measures a patrol by its extreme positions, and
// Detector adds a detector that looks for the player but leaves its shape to the test. The level
// starts once per test, so loops over cases destroy their enemy at the end of each pass to keep
// the next one undisturbed. Times are pinned down by a check shortly before and another shortly
// after the expected moment. A Ref taken in advance tells whether an enemy has been removed, as
// its plain reference may no longer be used then.
class GroundedEnemyTest : public EnemyTest {
 protected:
  void SetUp() override { StartLevel(); }
  // The lowest and highest x of the enemy over the given time.
  std::pair<float, float> Span(SmartEnemyGrounded& enemy, float seconds) {
    // Starting from the present position keeps the result right even if the enemy never moves:
    // both ends are then the same.
    float lo = enemy.transform().position().x, hi = lo;
    // Sixty steps count as a second, so 12 s makes 720 steps; a fraction of a step is dropped.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Step();
      lo = std::min(lo, enemy.transform().position().x);
      hi = std::max(hi, enemy.transform().position().x);
    }
    return {lo, hi};
  }
  static CheckTargetHelper& Detector(SmartEnemyGrounded& enemy) {
    auto& detector = enemy.gameObject().AddComponent<CheckTargetHelper>();
    detector.targetLayer = sd::LayerMask::GetMask({"Player"});
    return detector;
  }
};

TEST_F(GroundedEnemyTest, APatrolTurnsAtItsLimitsAndEarlierAtAWallOrALedge) {
  // The expected turns follow from the body's half width of 0.4. The wall's face at -6 stops the
  // centre at -5.6, long before the limit at -13, while the right side is free up to -3 + 10 = 7.
  // On the ledge from 10 to 14 the centre stays between 10.4 and 13.6. The default limits give 5 -
  // 2 = 3 and 5 + 3 = 8.
  struct Case {
    const char* what;
    float x, y;
    bool faceLeft;
    float limits;  // both patrol limits; 0 keeps the defaults (2 left, 3 right)
    float lo, hi;  // where it turns
  } cases[] = {
      {"default limits", 5, 0.51f, false, 0, 3, 8},
      {"the wall on the left", -3, 0.51f, true, 10, -5.6f, 7},
      {"the ledge's two edges", 12, 2.51f, false, 10, 10.4f, 13.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& enemy = Spawn<SmartEnemyGrounded>(c.x, c.y);
    if (c.limits > 0) enemy.patrolLimitLeft = enemy.patrolLimitRight = c.limits;
    enemy.restMargin = 100;  // awake beyond the test camera's small view
    if (c.faceLeft) enemy.Flip();
    Step();
    const auto [lo, hi] = Span(enemy, 12);
    EXPECT_NEAR(lo, c.lo, 0.3f);
    EXPECT_NEAR(hi, c.hi, 0.3f);
    sd::DestroyImmediate(&enemy.gameObject());
  }
}

TEST_F(GroundedEnemyTest, ItWaitsHalfASecondAtALimitBeforeTurning) {
  auto& enemy = Spawn<SmartEnemyGrounded>(5);
  Step();
  // The bound of 600 steps ends the loop if the enemy never waits; the assertion after it tells
  // the two outcomes apart.
  for (int i = 0; i < 600 && !enemy.isWaiting; ++i) Step();
  ASSERT_TRUE(enemy.isWaiting);
  const float x = enemy.transform().position().x;
  StepSeconds(0.4f);
  EXPECT_TRUE(enemy.isFacingRight());
  EXPECT_NEAR(enemy.transform().position().x, x, 0.05f);
  // This makes 0.6 s in all, just past the half second of waiting.
  StepSeconds(0.2f);
  EXPECT_FALSE(enemy.isFacingRight());
}

TEST_F(GroundedEnemyTest, CircleAndBoxDetectOnlyAPlayerInTheirShapeAndInSight) {
  // The character stands at x 0; the wall's right face is at x -6.
  struct Case {
    const char* what;
    CheckTargetHelper::CheckTargetType shape;
    float enemyX;
    bool faceLeft;
    bool wallBetween;
    bool detected;
  } cases[] = {
      {"circle, in reach", CheckTargetHelper::CheckTargetType::Circle, 2.5f, true, false, true},
      {"circle, out of reach", CheckTargetHelper::CheckTargetType::Circle, 4, true, false, false},
      {"circle, behind a wall", CheckTargetHelper::CheckTargetType::Circle, 2.5f, true, true,
       false},
      {"box ahead", CheckTargetHelper::CheckTargetType::Box, 3, true, false, true},
      {"box, player behind it", CheckTargetHelper::CheckTargetType::Box, 3, false, false, false},
      {"box, behind a wall", CheckTargetHelper::CheckTargetType::Box, 3, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The pillar stands at x 1.5, between the character at 0 and the enemy at 2.5 or 3, so the
    // distance stays in reach and only the line of sight is cut.
    sd::SceneObject* wall =
        c.wallBetween ? &Block("Pillar", "Foreground", {1.5f, 1.5f}, {0.4f, 3}) : nullptr;
    auto& enemy = Spawn<SmartEnemyGrounded>(c.enemyX);
    // Without speed the enemy stays at the distance the case is about.
    enemy.moveSpeed = enemy.walkSpeed = 0;
    auto& detector = Detector(enemy);
    detector.checkTargetType = c.shape;
    detector.radius = 3;
    detector.size = {5, 2};
    // Half the box's width as offset makes it start at the enemy and reach 5 units ahead. From x 3
    // it covers -2 to 3 when facing left, which holds the character at 0, and 3 to 8 when facing
    // right, which does not.
    detector.boxOffset = {2.5f, 0};
    if (c.faceLeft) enemy.Flip();
    Step(2);
    EXPECT_EQ(enemy.isPlayerDetected, c.detected);
    sd::DestroyImmediate(&enemy.gameObject());
    if (wall) sd::DestroyImmediate(wall);
  }
}

TEST_F(GroundedEnemyTest, AFrozenEnemyTakesNoTurnAndThawsOnTime) {
  auto& enemy = Spawn<SmartEnemyGrounded>(5);
  Step();
  for (int i = 0; i < 600 && !enemy.isWaiting; ++i) Step();
  ASSERT_TRUE(enemy.isWaiting);
  // The freeze falls within the wait at the limit, when a turn is due in at most half a second.
  // Still facing right after 3.9 s therefore shows that the freeze held the turn back.
  enemy.Freeze(nullptr);
  const float x = enemy.transform().position().x;
  StepSeconds(3.9f);  // a freeze lasts timeFreeze - 1 = 4 s
  EXPECT_EQ(enemy.enemyEffect, ENEMYEFFECT::FREEZE);
  EXPECT_TRUE(enemy.isFacingRight());
  EXPECT_NEAR(enemy.transform().position().x, x, 1e-3f);
  StepSeconds(0.2f);
  EXPECT_EQ(enemy.enemyEffect, ENEMYEFFECT::NONE);
  // Longer than the whole half-second wait, so the turn has come whether the wait goes on or
  // starts anew after the thaw.
  StepSeconds(0.6f);
  EXPECT_FALSE(enemy.isFacingRight());
}

TEST_F(GroundedEnemyTest, BurnAndShockDealTheirDamageOverTheirTime) {
  struct Case {
    const char* what;
    bool burn;
  } cases[] = {{"burn", true}, {"shock", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& enemy = Spawn<SmartEnemyGrounded>(5);
    // One duration for both effects lets the same expectations serve both cases: 40 damage over 2
    // s takes 20 a second, so 100 health is 80 after 1 s and 60 at the end.
    enemy.timeBurn = enemy.timeShocking = 2;
    Step();
    if (c.burn) {
      enemy.Burning(40, nullptr);
    } else {
      enemy.Shoking(40, nullptr);
    }
    StepSeconds(1);
    EXPECT_NEAR(enemy.currentHealth, 80, 2);
    StepSeconds(1.1f);
    EXPECT_NEAR(enemy.currentHealth, 60, 1);
    EXPECT_EQ(enemy.enemyEffect, ENEMYEFFECT::NONE);
    // A further second shows that the damage stops with the effect.
    StepSeconds(1);
    EXPECT_NEAR(enemy.currentHealth, 60, 1);
    sd::DestroyImmediate(&enemy.gameObject());
  }
  // Enough of it kills.
  auto& enemy = Spawn<SmartEnemyGrounded>(5);
  Step();
  enemy.Burning(500, nullptr);
  StepSeconds(2.1f);
  EXPECT_TRUE(enemy.isDead);
}

TEST_F(GroundedEnemyTest, AShockedEnemyStandsStill) {
  auto& enemy = Spawn<SmartEnemyGrounded>(5);
  // It walks first, so that standing still afterwards can be put down to the shock.
  StepSeconds(0.3f);
  enemy.Shoking(1, nullptr);
  const float x = enemy.transform().position().x;
  StepSeconds(1);
  EXPECT_NEAR(enemy.transform().position().x, x, 1e-3f);
}

TEST_F(GroundedEnemyTest, ContactDamageRespectsTheBlinkAndPushesOnlyWhenItHurts) {
  auto& enemy = Spawn<SmartEnemyGrounded>(0.5f);
  enemy.moveSpeed = enemy.walkSpeed = 0;
  auto& touch = enemy.gameObject().AddComponent<platformer::GiveDamageToTarget>();
  touch.targetLayer = sd::LayerMask::GetMask({"Player"});
  touch.Damage = 1;
  touch.pushTargetForce = {6, 0};
  // As a trigger the enemy's box does not block the character, so the two can overlap.
  enemy.gameObject().GetComponent<sd::BoxCollider>()->SetTrigger(true);
  const int full = Hero().Health;
  StepSeconds(0.2f);
  EXPECT_EQ(Hero().Health, full - 1);
  ASSERT_TRUE(Hero().isBlinking);
  // Held in the enemy while blinking: no more damage and no more pushes.
  Hero().transform().SetPosition({0.5f, 0.66f, 0});
  // Clears the speed left by the first push, which would otherwise carry the character away and
  // look like a second push.
  Hero().velocity = {};
  StepSeconds(0.3f);
  EXPECT_EQ(Hero().Health, full - 1);
  EXPECT_NEAR(Hero().transform().position().x, 0.5f, 0.05f);
}

TEST_F(GroundedEnemyTest, AnEnemyThatFallsOutOfTheLevelIsRemoved) {
  auto& enemy = Spawn<SmartEnemyGrounded>(40, 3);  // beyond the ground strip's end (x 30)
  enemy.canBeFallDown = true;
  sd::Ref<sd::SceneObject> object = &enemy.gameObject();
  StepSeconds(4);
  EXPECT_FALSE(object);
}

TEST_F(GroundedEnemyTest, FarOffScreenItRestsAndWakesWhenTheViewComesNear) {
  auto& enemy = Spawn<SmartEnemyGrounded>(25);
  StepSeconds(0.5f);
  EXPECT_TRUE(enemy.resting());
  const float x = enemy.transform().position().x;
  StepSeconds(0.5f);
  // An exact comparison: a resting enemy is not moved at all, not even by a rounding error.
  EXPECT_EQ(enemy.transform().position().x, x);
  Hero().transform().SetPosition({18, 0.66f, 0});
  // Gives the view time to follow the character to x 18, close enough to wake the enemy at 25.
  StepSeconds(2);
  EXPECT_FALSE(enemy.resting());
  EXPECT_NE(enemy.transform().position().x, x);
}

TEST_F(GroundedEnemyTest, TheShippedWalkerPatrolsShowsItsBarWhenHurtAndFallsToTheSword) {
  const std::filesystem::path assets = game::BuiltAssetDir();
  sd::Resources::SetSearchRoots({tempDir(), assets, assets / "resources"});
  // Drops what was loaded under the earlier search roots, so that the walker is looked up in the
  // new ones.
  sd::Resources::ClearCache();
  auto walker = sd::Resources::Load<sd::ObjectTemplate>("templates/platformer/enemies/walker");
  ASSERT_TRUE(walker);
  Hero().transform().SetPosition({8, 0.66f, 0});  // near, but out of its sight
  sd::SceneObject* made = sd::InstantiateTemplate(*walker, {17, 0.34f, 0});
  ASSERT_NE(made, nullptr);
  auto* enemy = made->GetComponent<SmartEnemyGrounded>();
  ASSERT_NE(enemy, nullptr);
  enemy->restMargin = 100;
  const auto [lo, hi] = Span(*enemy, 8);
  // From its start at 17 the walker goes 2 units left and 3 right, the same reach as the default
  // limits.
  EXPECT_NEAR(lo, 15, 0.3f);
  EXPECT_NEAR(hi, 20, 0.3f);
  ASSERT_TRUE(enemy->healthBar);
  EXPECT_EQ(enemy->healthBar->alpha(), 0);
  // The character's sword hurts it (it sits on the layer the weapons strike).
  Arm();
  // Puts the striking point on the enemy itself, so the blow lands although the character stands
  // well away.
  Hero().meleeAttack->MeleePoint = &enemy->transform();
  Hero().meleeAttack->Check4Hit();
  EXPECT_LT(enemy->currentHealth, enemy->health);
  EXPECT_GT(enemy->healthBar->alpha(), 0.99f);
}

TEST_F(GroundedEnemyTest, ADetectedPlayerIsForgottenFarAwayOrAfterFiveSecondsOfStandingIdle) {
  // Far: the player goes 12 units away after being noticed.
  auto& chaser = Spawn<SmartEnemyGrounded>(3);
  chaser.restMargin = 100;
  Step();
  chaser.DetectPlayer(0);
  Hero().transform().SetPosition({-5, 0.66f, 0});
  // The enemy is moved as well because the wall at -6 leaves the character little room to the
  // left; at -5 and 8 they are 13 units apart.
  chaser.transform().SetPosition({8, 0.51f, 0});
  Step(2);
  EXPECT_FALSE(chaser.isPlayerDetected);
  sd::DestroyImmediate(&chaser.gameObject());
  // Idle: noticed, then held in its hesitation (a long delay) without moving.
  Hero().transform().SetPosition({0, 0.66f, 0});
  auto& idler = Spawn<SmartEnemyGrounded>(3);
  idler.restMargin = 100;
  Step();
  // A delay of 30 s outlasts the test, so the enemy stays in its hesitation while the five seconds
  // run out between the checks at 4.8 and 5.2 s.
  idler.DetectPlayer(30);
  StepSeconds(4.8f);
  EXPECT_TRUE(idler.isPlayerDetected);
  StepSeconds(0.4f);
  EXPECT_FALSE(idler.isPlayerDetected);
}

TEST_F(GroundedEnemyTest, ARushingEnemyIsRemovedTwoSecondsAfterItsRushBegins) {
  auto& enemy = Spawn<SmartEnemyGrounded>(3);
  enemy.detectPlayerAct = platformer::DETECTPLAYER::RushIntoPlayer;
  Step();
  sd::Ref<sd::SceneObject> object = &enemy.gameObject();
  enemy.DetectPlayer(0.5f);
  EXPECT_FALSE(enemy.allowCheckAttack);
  StepSeconds(0.6f);
  EXPECT_EQ(enemy.enemyState, platformer::ENEMYSTATE::RUSHINTOPLAYER);
  EXPECT_FALSE(enemy.isFacingRight());  // turned to the player on its left
  // The rush starts after the 0.5 s delay, so at 2.4 s it is 1.9 s old and at 2.7 s it is 2.2 s
  // old. Counting the two seconds from the detection would have removed the enemy at 2 s, before
  // the first of these checks.
  StepSeconds(1.8f);
  EXPECT_TRUE(object);
  StepSeconds(0.3f);
  EXPECT_FALSE(object);
}

TEST_F(GroundedEnemyTest, AnEnemyFrozenWhenItDiesDisappearsAtOnce) {
  auto& enemy = Spawn<SmartEnemyGrounded>(5);
  Step();
  enemy.Freeze(nullptr);
  sd::Ref<sd::SceneObject> object = &enemy.gameObject();
  enemy.TakeDamage(500, {0, 0}, nullptr, {});
  // Read before the next step, while the object still exists: it is switched off within the hit
  // itself and gone a step later.
  EXPECT_FALSE(enemy.gameObject().activeSelf());
  Step();
  EXPECT_FALSE(object);
}

TEST_F(GroundedEnemyTest, MisplacedSettingsSayWhatIsWrongInTheLog) {
  auto& swimmer = Spawn<SmartEnemyGrounded>(5);
  swimmer.enemyType = platformer::ENEMYTYPE::INWATER;
  // The logged message names the object, so the name is set before the step after which the log is
  // searched.
  swimmer.gameObject().name = "Fish";
  auto& alarm = Spawn<SmartEnemyGrounded>(3);
  alarm.detectPlayerAct = platformer::DETECTPLAYER::Alarm;
  Step();
  EXPECT_TRUE(log().Contains(sd::LogLevel::Error, "YOU NEED PLACE THIS: Fish TO A WATER ZONE"));
  EXPECT_EQ(swimmer.waterLimitUp, 0);
  alarm.DetectPlayer(0);
  EXPECT_TRUE(log().Contains(sd::LogLevel::Error, "No set Alarm"));
}

}  // namespace
}  // namespace platformertest
