// The character's weapons: a dart deals its damage once through the damage interface and breaks
// on a wall or by itself; the dart stock, unlimited darts, the fire rate and power throws; the
// triple-dart fan; the melee combo and its window; a swing sends an enemy dart back.
#include <gtest/gtest.h>

#include <algorithm>

#include "platformer/CombatSupport.h"
#include "platformer/DefaultValue.h"
#include "platformer/GlobalValue.h"
#include "platformer/IDeflectable.h"
#include "platformer/Projectile.h"

namespace {

using platformer::GlobalValue;

class WeaponsTest : public platformertest::CombatTest {
 protected:
  float HeroX() { return Hero().transform().position().x; }
  static int Active(const std::vector<platformer::SimpleProjectile*>& darts) {
    return static_cast<int>(std::count_if(
        darts.begin(), darts.end(), [](auto* d) { return d->gameObject().activeInHierarchy(); }));
  }
};

TEST_F(WeaponsTest, ADartHurtsTheFirstTargetOnceAndBreaksOnAWallOrByItself) {
  StartLevel();
  platformer::RangeAttack& thrower = Arm();
  GlobalValue::Bullets(5);
  // A dummy 3 units ahead with a second one right behind it: only the first is hit, once.
  platformer::TrainingDummy& first = Dummy({HeroX() + 3, 0.8f});
  platformer::TrainingDummy& second = Dummy({HeroX() + 3.3f, 0.8f});
  Hero().RangeAttack(false);
  EXPECT_EQ(GlobalValue::Bullets(), 4);
  StepSeconds(1);
  EXPECT_EQ(first.health, 100 - thrower.normalDamage);
  EXPECT_EQ(second.health, 100);
  EXPECT_EQ(Active(LiveDarts()), 0);
  // A wall ahead the other way: the dart breaks on it and leaves its burst.
  Hero().MoveLeft();
  Hero().StopMove();
  Block("Wall", "Foreground", {HeroX() - 2.5f, 1}, {0.5f, 3});
  thrower.nextFire = 0;
  Hero().RangeAttack(false);
  StepSeconds(0.5f);
  EXPECT_EQ(Active(LiveDarts()), 0);
  EXPECT_GE(sd::FindObjectsOfType<platformer::SimpleProjectile>(true).size(), 1u);
  EXPECT_EQ(first.health, 100 - thrower.normalDamage);
  // Nothing in the way (facing right past the broken dummy is open ground): gone after 2 s.
  Hero().MoveRight();
  Hero().StopMove();
  Hero().transform().SetPosition({HeroX(), 5, 0});  // above the dummies
  Hero().RangeAttack(false);
  StepSeconds(1.9f);
  EXPECT_EQ(Active(LiveDarts()), 1);
  StepSeconds(0.2f);
  EXPECT_EQ(Active(LiveDarts()), 0);
}

TEST_F(WeaponsTest, TheDartStockNeverGoesBelowZeroOrAboveItsLimitAndCanBeUnlimited) {
  StartLevel();
  platformer::RangeAttack& thrower = Arm();
  // Empty stock with the HUD shown: refused, and the fire-rate timer is not restarted.
  thrower.fireRate = 0.5f;
  GlobalValue::Bullets(0);
  EXPECT_FALSE(thrower.Fire(false));
  EXPECT_FLOAT_EQ(thrower.nextFire, 0);
  EXPECT_EQ(GlobalValue::Bullets(), 0);
  // More darts than the holder takes read back as the limit.
  Game().AddBullet(100);
  EXPECT_EQ(GlobalValue::Bullets(), GlobalValue::getDartLimited());
  // Unlimited darts: throws take nothing, pickups add nothing.
  sd::SceneObject& defaults = sd::CreateObject("Defaults");
  auto& values = defaults.AddComponent<platformer::DefaultValue>();
  values.defaultBulletMax = true;
  GlobalValue::Bullets(0);
  thrower.fireRate = 0;
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(thrower.Fire(false)) << i;
    Step();
  }
  EXPECT_EQ(GlobalValue::Bullets(), 0);
}

TEST_F(WeaponsTest, TheFireRateRefusesEarlyThrowsAndPowerThrowsUseThePowerStock) {
  StartLevel();
  platformer::RangeAttack& thrower = Arm();
  GlobalValue::Bullets(5);
  thrower.fireRate = 0.1f;
  EXPECT_TRUE(thrower.Fire(false));
  Step(3);  // 0.05 s
  EXPECT_FALSE(thrower.Fire(false));
  EXPECT_EQ(GlobalValue::Bullets(), 4);
  Step(4);
  EXPECT_TRUE(thrower.Fire(false));
  // A power throw with one power dart left: five darts, fanned, and none left.
  Step(10);
  GlobalValue::powerBullet(1);
  EXPECT_TRUE(thrower.Fire(true));
  EXPECT_EQ(GlobalValue::powerBullet(), 0);
  std::vector<float> fan;
  for (auto* dart : LiveDarts())
    if (dart->isPower) fan.push_back(dart->Direction.y);
  std::sort(fan.begin(), fan.end());
  const std::vector<float> expected{-0.2f, -0.1f, 0, 0.1f, 0.2f};
  ASSERT_EQ(fan.size(), expected.size());
  for (size_t i = 0; i < fan.size(); ++i) EXPECT_NEAR(fan[i], expected[i], 1e-5) << i;
  Step(10);
  EXPECT_FALSE(thrower.Fire(true));
}

TEST_F(WeaponsTest, TripleDartsFanEachNormalThrowIntoThree) {
  StartLevel();
  platformer::RangeAttack& thrower = Arm();
  GlobalValue::Bullets(5);
  Hero().SetTripleDarts();
  ASSERT_TRUE(thrower.Fire(false));
  std::vector<float> fan;
  for (auto* dart : LiveDarts()) fan.push_back(dart->Direction.y);
  std::sort(fan.begin(), fan.end());
  ASSERT_EQ(fan.size(), 3u);
  EXPECT_NEAR(fan[0], -0.1f, 1e-5);
  EXPECT_NEAR(fan[1], 0, 1e-5);
  EXPECT_NEAR(fan[2], 0.1f, 1e-5);
  EXPECT_EQ(GlobalValue::Bullets(), 4);  // one dart from the stock
}

TEST_F(WeaponsTest, TheComboAdvancesOnlyInsideItsWindowAndAHitLandsOnTheTarget) {
  StartLevel();
  Arm();
  platformer::MeleeAttack& sword = *Hero().meleeAttack;
  sword.MeleePoint = &Hero().transform();
  platformer::TrainingDummy& dummy = Dummy({HeroX() + 0.6f, 0.8f});
  struct Press {
    float waitBefore;  // seconds since the previous press
    int comboAfter;
  } presses[] = {{0, 1}, {0.3f, 2}, {0.1f, 2}, {0.6f, 1}, {0.2f, 2}};
  for (const Press& p : presses) {
    StepSeconds(p.waitBefore);
    Hero().MeleeAttack();
    EXPECT_EQ(sword.currentCombo, p.comboAfter) << "after " << p.waitBefore;
  }
  sword.ComboEnd();
  EXPECT_EQ(sword.currentCombo, 0);
  sword.Check4Hit();
  EXPECT_EQ(dummy.health, 100 - 20);
}

TEST_F(WeaponsTest, ASwingSendsAnEnemyDartBackInsteadOfHurtingIt) {
  StartLevel();
  Arm();
  platformer::MeleeAttack& sword = *Hero().meleeAttack;
  sword.MeleePoint = &Hero().transform();
  Game().enemyLayer = sd::LayerMask::GetMask({"Enemies"});
  sd::SceneObject& enemyDart =
      Block("EnemyDart", "Enemy Fire", {HeroX() + 0.5f, 0.7f}, {0.3f, 0.1f});
  auto& dart = enemyDart.AddComponent<platformer::SimpleProjectile>();
  dart.Speed = 6;
  dart.LayerCollision = sd::LayerMask::GetMask({"Player"});
  sword.Check4Hit();
  EXPECT_FLOAT_EQ(dart.Speed, -6);
  EXPECT_TRUE(dart.LayerCollision.Contains(sd::Layers::NameToLayer("Enemies")));
  EXPECT_TRUE(enemyDart.activeSelf());  // deflected, not broken
}

// An enemy projectile that takes no damage but may be struck back.
class StrikableShot : public platformer::Projectile, public platformer::IDeflectable {
 public:
  sd::SceneObject* struckBy = nullptr;
  void Deflect(sd::SceneObject& by) override {
    struckBy = &by;
    TurnBack(by);
  }
};

TEST_F(WeaponsTest, ASwingTurnsBackAProjectileThatMayBeStruckAndLeavesOthersAlone) {
  StartLevel();
  Arm();
  platformer::MeleeAttack& sword = *Hero().meleeAttack;
  sword.MeleePoint = &Hero().transform();
  sword.multiDamage = true;
  Game().enemyLayer = sd::LayerMask::GetMask({"Enemies"});
  sd::SceneObject& thrower = Block("Thrower", "Enemies", {HeroX() + 4, 0.7f}, {0.6f, 1});
  auto& shot = Block("Shot", "Enemy Fire", {HeroX() + 0.5f, 0.7f}, {0.3f, 0.1f})
                   .AddComponent<StrikableShot>();
  shot.Speed = 6;
  shot.Owner = &thrower;
  auto& plain = Block("Plain", "Enemy Fire", {HeroX() + 0.4f, 0.8f}, {0.3f, 0.1f})
                    .AddComponent<platformer::Projectile>();
  plain.Speed = 6;
  sword.Check4Hit();
  EXPECT_EQ(shot.struckBy, &Hero().gameObject());
  EXPECT_FLOAT_EQ(shot.Speed, -6);
  EXPECT_EQ(shot.Owner.get(), &Hero().gameObject());
  EXPECT_TRUE(shot.LayerCollision.Contains(sd::Layers::NameToLayer("Enemies")));
  EXPECT_FLOAT_EQ(plain.Speed, 6);  // neither damageable nor strikable: untouched
}

}  // namespace
