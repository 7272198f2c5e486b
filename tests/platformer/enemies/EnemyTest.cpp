// The enemy base: what a hit does, death with its drops and explosion, and the freeze.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platformer/EnemySpawnItem.h"
#include "platformer/enemies/EnemySupport.h"

namespace platformertest {
namespace {

using platformer::Enemy;
using platformer::ENEMYEFFECT;
using platformer::ENEMYSTATE;

// Hits, kills and freezes a plain Enemy through its public calls, then looks at its fields and at
// the effect objects left in the scene. Marker makes an inactive template, which Live leaves out,
// so each count covers only the active copies the enemy produced. Every enemy gets a step after it
// is configured and before it is hit or frozen.
class EnemyBaseTest : public EnemyTest {
 protected:
  void SetUp() override { StartLevel(); }
  static sd::SceneObject& Marker(const char* name) {
    sd::SceneObject& o = sd::CreateObject(name);
    o.SetActive(false);
    return o;
  }
};

TEST_F(EnemyBaseTest, AnIntHitShowsItsEffectAroundTheEnemyAndItsBarShowsTheHealthLeft) {
  Enemy& enemy = Spawn<Enemy>(5);
  enemy.hitFX = &Marker("HitFX");
  enemy.randomHitPoint = {0.2f, 0.2f};
  Step();
  // The hit point (40, 40) is far from the enemy at x 5, so the checks below can tell an effect
  // placed around the enemy from one placed at the blow.
  enemy.TakeDamage(30, {0, 0}, &Hero().gameObject(), {40, 40, 0});
  EXPECT_EQ(enemy.currentHealth, 70);
  EXPECT_NEAR(enemy.hitPos.x, 5, 1e-4f);
  ASSERT_TRUE(enemy.healthBar);
  EXPECT_NEAR(enemy.healthBar->value(), 0.7f, 1e-4f);
  EXPECT_GT(enemy.healthBar->alpha(), 0.99f);
  int effects = 0;
  for (sd::SceneObject* o : Live("HitFX")) {
    ++effects;
    // The random offset is up to 0.2 each way; 0.21 leaves room for rounding.
    EXPECT_NEAR(o->transform().position().x, 5, 0.21f);
    EXPECT_NEAR(o->transform().position().y, 0.51f, 0.21f);
  }
  EXPECT_EQ(effects, 1);
  // The default reaction to a hit that does not kill is to go after the player.
  EXPECT_TRUE(enemy.isPlayerDetected);
  // The bar fades out once shown for its time.
  StepSeconds(enemy.healthBar->showTime + enemy.healthBar->hideSpeed + 0.1f);
  EXPECT_EQ(enemy.healthBar->alpha(), 0);
}

TEST_F(EnemyBaseTest, ALethalHitDiesOnceAndDropsWhatItsTableHolds) {
  Enemy& enemy = Spawn<Enemy>(5);
  auto& drops = enemy.gameObject().AddComponent<platformer::EnemySpawnItem>();
  drops.useSpawn = false;
  drops.forceSpawnRandomItem = {&Marker("Drop")};
  Step();
  // The damage equals the full health of 100, so reaching exactly zero already kills. The second
  // hit must leave the health at 0, not at -100.
  enemy.TakeDamage(100, {0, 0}, nullptr, {});
  EXPECT_TRUE(enemy.isDead);
  EXPECT_EQ(enemy.enemyState, ENEMYSTATE::DEATH);
  EXPECT_FALSE(enemy.isPlaying);
  EXPECT_EQ(Live("Drop").size(), 1u);
  // Dead is dead: later hits change nothing and drop nothing more.
  enemy.TakeDamage(100, {0, 0}, nullptr, {});
  EXPECT_EQ(enemy.currentHealth, 0);
  EXPECT_EQ(Live("Drop").size(), 1u);
}

TEST_F(EnemyBaseTest, AnExplosionOrABlowUpEnemyIsRemovedAtOnceWithoutDying) {
  // Each case sets only one of the two causes, so either must be enough by itself.
  struct Case {
    platformer::DIEBEHAVIOR die;
    platformer::BulletFeature bullet;
  } cases[] = {{platformer::DIEBEHAVIOR::BLOWUP, platformer::BulletFeature::Normal},
               {platformer::DIEBEHAVIOR::NORMAL, platformer::BulletFeature::Explosion}};
  for (const Case& c : cases) {
    Enemy& enemy = Spawn<Enemy>(5);
    enemy.dieBehavior = c.die;
    enemy.explosionFX = {&Marker("Boom")};
    enemy.dieFX = &Marker("Corpse");
    Step();
    sd::Ref<sd::SceneObject> object = &enemy.gameObject();
    enemy.TakeDamage(1e12f, {0, 0}, nullptr, {5, 0.5f}, c.bullet);
    Step();
    EXPECT_FALSE(object);
    EXPECT_EQ(Live("Boom").size(), 1u);
    // The death effect must not show, because this removal skips the ordinary death.
    EXPECT_TRUE(Live("Corpse").empty());
    // Without this the second case would count the first one's explosion too and find two.
    for (auto* o : Live("Boom")) sd::DestroyImmediate(o);
  }
}

TEST_F(EnemyBaseTest, AFreezeLastsOneSecondLessThanItsTimeAndCannotBeRenewedWhileItLasts) {
  Enemy& enemy = Spawn<Enemy>(5);
  Step();
  enemy.Freeze(nullptr);
  EXPECT_EQ(enemy.enemyEffect, ENEMYEFFECT::FREEZE);
  StepSeconds(2);
  enemy.Freeze(nullptr);  // no renewal
  // Now 3.9 s after the first freeze, and 4.1 s after the next wait. Had the call at 2 s renewed
  // it, the freeze would last until 6 s and the check for NONE would fail.
  StepSeconds(1.9f);
  EXPECT_EQ(enemy.enemyEffect, ENEMYEFFECT::FREEZE);
  StepSeconds(0.2f);
  EXPECT_EQ(enemy.enemyEffect, ENEMYEFFECT::NONE);

  Enemy& hardy = Spawn<Enemy>(8);
  hardy.canBeFreeze = false;
  Step();
  hardy.Freeze(nullptr);
  EXPECT_EQ(hardy.enemyEffect, ENEMYEFFECT::NONE);
}

}  // namespace
}  // namespace platformertest
