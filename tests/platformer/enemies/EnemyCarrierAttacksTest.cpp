// The attacks as their carrier uses them: what each decides when the carrier checks for an
// attack (its state, its rate), the moment of the blow, and the walking bomb: armed on sight, a
// fuse of warning, one blast through its mine that hurts each target in its radius once, the
// carrier gone with its drops, and the same single blast when it is killed first.
#include <gtest/gtest.h>

#include <string>

#include "hazards/platformer/Miner.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platformer/EnemySpawnItem.h"
#include "platformer/enemies/EnemyBomberAttack.h"
#include "platformer/enemies/EnemyMeleeAttack.h"
#include "platformer/enemies/EnemyRangeAttack.h"
#include "platformer/enemies/EnemySupport.h"
#include "platformer/enemies/EnemyThrowAttack.h"

namespace platformertest {
namespace {

using platformer::ATTACKTYPE;
using platformer::Enemy;
using platformer::ENEMYSTATE;

// Counts the hits it takes.
class BlastTarget : public sd::Behaviour, public platformer::ICanTakeDamage {
 public:
  int hits = 0, damage = 0;
  void TakeDamage(int d, sd::Vec2, sd::SceneObject*, sd::Vec3) override {
    ++hits;
    damage += d;
  }
  static void Describe(sd::TypeInfo<BlastTarget>&) {}
};

class CarrierAttackTest : public EnemyTest {
 protected:
  void SetUp() override {
    sd::TypeRegistry::Instance().Register<BlastTarget>("BlastTarget");
    StartLevel();
    Hero().maxHealth = Hero().Health = 1000;
  }
  float HeroX() { return Hero().transform().position().x; }
  // An enemy at dx from the character, carrying the attack A and using it.
  template <class A>
  std::pair<Enemy&, A&> Carrier(float dx, ATTACKTYPE kind) {
    Enemy& enemy = Spawn<Enemy>(HeroX() + dx, 0.66f);
    enemy.attackType = kind;
    auto& attack = enemy.gameObject().AddComponent<A>();
    Step();
    enemy.isPlayerDetected = true;  // attack checks run while the character is seen
    enemy.SetEnemyState(ENEMYSTATE::WALK);
    return {enemy, attack};
  }
  static sd::SceneObject& Marker(const char* name) {
    sd::SceneObject& o = sd::CreateObject(name);
    o.SetActive(false);
    return o;
  }
};

TEST_F(CarrierAttackTest, AMeleeCarrierStrikesWithinReachAndOtherwiseWalksOn) {
  auto [enemy, melee] = Carrier<platformer::EnemyMeleeAttack>(-0.9f, ATTACKTYPE::MELEE);
  melee.targetPlayer = sd::LayerMask::GetMask({"Player"});
  ASSERT_EQ(enemy.CurrentAttack(), &melee);
  ASSERT_TRUE(enemy.isFacingRight());
  StepSeconds(1.1f);
  enemy.CurrentAttack()->CheckAttack(enemy);
  EXPECT_EQ(enemy.enemyState, ENEMYSTATE::ATTACK);
  EXPECT_FLOAT_EQ(melee.lastShoot, sd::Time::time());
  // The hit frame lands on the character.
  const int before = Hero().Health;
  enemy.CurrentAttack()->AnimEvent(enemy);
  EXPECT_EQ(Hero().Health, before - melee.meleeDamage);
  // Within the rate, or with the character out of reach: back to walking.
  enemy.CurrentAttack()->CheckAttack(enemy);
  EXPECT_EQ(enemy.enemyState, ENEMYSTATE::WALK);
  enemy.SetEnemyState(ENEMYSTATE::ATTACK);
  StepSeconds(1.1f);
  melee.detectDistance = 0.2f;
  enemy.CurrentAttack()->CheckAttack(enemy);
  EXPECT_EQ(enemy.enemyState, ENEMYSTATE::WALK);
}

TEST_F(CarrierAttackTest, AThrowerThrowsOnlyWithTheCharacterNearAndAnAutoThrowerAlways) {
  auto [enemy, thrower] = Carrier<platformer::EnemyThrowAttack>(8, ATTACKTYPE::THROW);
  thrower.targetPlayer = sd::LayerMask::GetMask({"Player"});
  thrower._Grenade = &Marker("Charge");
  StepSeconds(0.6f);
  enemy.CurrentAttack()->CheckAttack(enemy);  // 8 away, range 5
  EXPECT_EQ(enemy.enemyState, ENEMYSTATE::WALK);
  EXPECT_FLOAT_EQ(thrower.lastShoot, 0);
  enemy.CurrentAttack()->AutoAttack(enemy);  // waits for the character: no automatic throw
  EXPECT_EQ(enemy.enemyState, ENEMYSTATE::WALK);
  thrower.throwAction = platformer::EnemyThrowAttack::ThrowAction::ThrowAuto;
  enemy.CurrentAttack()->AutoAttack(enemy);
  EXPECT_EQ(enemy.enemyState, ENEMYSTATE::ATTACK);
  EXPECT_FLOAT_EQ(thrower.lastShoot, sd::Time::time());
}

TEST_F(CarrierAttackTest, AShooterStandsToShootWhenItsRateAllowsAndTheEventFires) {
  auto [enemy, gun] = Carrier<platformer::EnemyRangeAttack>(6, ATTACKTYPE::RANGE);
  gun.bullet = &DartTemplate("EnemyDart");
  StepSeconds(2.1f);
  enemy.CurrentAttack()->CheckAttack(enemy);
  EXPECT_EQ(enemy.enemyState, ENEMYSTATE::ATTACK);
  enemy.SetEnemyState(ENEMYSTATE::WALK);
  enemy.CurrentAttack()->CheckAttack(enemy);  // the rate holds it
  EXPECT_EQ(enemy.enemyState, ENEMYSTATE::WALK);
  enemy.CurrentAttack()->AnimEvent(enemy);
  int flying = 0;
  for (auto* dart : sd::FindObjectsOfType<platformer::SimpleProjectile>())
    if (dart->Owner.get() == &enemy.gameObject()) ++flying;
  EXPECT_EQ(flying, 1);
}

class BomberTest : public CarrierAttackTest {
 protected:
  struct Bomb {
    Enemy& enemy;
    platformer::EnemyBomberAttack& bomb;
  };
  // A bomber 5 units from the character with its mine, its drop and a second target beside the
  // character that has two colliders in the blast.
  Bomb MakeBomber() {
    auto [enemy, bomb] = Carrier<platformer::EnemyBomberAttack>(5, ATTACKTYPE::BOMBER);
    bomb.targetPlayer = sd::LayerMask::GetMask({"Player"});
    bomb.damageMax = 40;
    bomb.damageRadius = 3;
    sd::SceneObject& mine = Marker("Mine");
    auto& miner = mine.AddComponent<hazards::Miner>();
    miner.targetLayer = sd::LayerMask::GetMask({"Player", "Enemies"});
    miner.playEarthQuake = false;
    bomb.enemyBomb = &mine;
    auto& drops = enemy.gameObject().AddComponent<platformer::EnemySpawnItem>();
    drops.useSpawn = false;
    drops.forceSpawnRandomItem = {&Marker("Drop")};
    sd::SceneObject& other = Block("Other", "Player", {HeroX() + 0.8f, 0.7f}, {0.4f, 0.4f});
    other.AddComponent<sd::BoxCollider>().SetSize({0.2f, 1.2f});
    target_ = &other.AddComponent<BlastTarget>();
    sd::Physics::SyncTransforms();
    return {enemy, bomb};
  }
  void Approach(Enemy& enemy) {
    enemy.transform().SetPosition({HeroX() + 1.5f, 0.66f, 0});
    sd::Physics::SyncTransforms();
  }
  BlastTarget* target_ = nullptr;
};

TEST_F(BomberTest, ASeenCharacterArmsItAndWithinReachItWarnsThenBlastsEachTargetOnce) {
  Bomb b = MakeBomber();
  const int before = Hero().Health;
  b.enemy.CurrentAttack()->CheckAttack(b.enemy);
  EXPECT_TRUE(b.bomb.allowCheckTarget);
  StepSeconds(0.5f);  // armed, but the character is 5 away
  EXPECT_FALSE(b.bomb.isBlowingUp);
  Approach(b.enemy);
  Step();
  EXPECT_TRUE(b.bomb.isBlowingUp);
  EXPECT_EQ(b.enemy.enemyState, ENEMYSTATE::IDLE);
  const sd::Ref<sd::SceneObject> carrier = &b.enemy.gameObject();
  StepSeconds(0.9f);  // the warning: nothing hurts yet
  EXPECT_EQ(Hero().Health, before);
  EXPECT_EQ(target_->hits, 0);
  StepSeconds(0.2f);
  EXPECT_EQ(Hero().Health, before - 40);
  EXPECT_EQ(target_->hits, 1);
  EXPECT_EQ(target_->damage, 40);
  EXPECT_FALSE(carrier);  // gone with its blast
  EXPECT_EQ(Live("Drop").size(), 1u);
  StepSeconds(1);
  EXPECT_EQ(target_->hits, 1);
  EXPECT_EQ(Live("Drop").size(), 1u);
}

TEST_F(BomberTest, KillingItDuringItsFuseSetsOffTheSameSingleBlast) {
  Bomb b = MakeBomber();
  const int before = Hero().Health;
  b.enemy.CurrentAttack()->CheckAttack(b.enemy);
  Approach(b.enemy);
  StepSeconds(0.3f);
  ASSERT_TRUE(b.bomb.isBlowingUp);
  b.enemy.TakeDamage(100, {0, 0}, &Hero().gameObject(), {});
  EXPECT_EQ(Hero().Health, before - 40);
  EXPECT_EQ(target_->hits, 1);
  EXPECT_EQ(Live("Drop").size(), 1u);
  StepSeconds(1.5f);  // the fuse would have run out by now
  EXPECT_EQ(Hero().Health, before - 40);
  EXPECT_EQ(target_->hits, 1);
  EXPECT_EQ(Live("Drop").size(), 1u);
}

TEST_F(BomberTest, WithoutAMineItSaysSoAndStaysQuiet) {
  Bomb b = MakeBomber();
  b.bomb.enemyBomb = nullptr;
  b.bomb.Attack();
  Approach(b.enemy);
  StepSeconds(1.5f);
  EXPECT_TRUE(log().Contains(sd::LogLevel::Error, "MUST PLACE THE EXPLOSION BOMB"));
  EXPECT_FALSE(b.bomb.isBlowingUp);
  EXPECT_FALSE(b.bomb.allowCheckTarget);
  EXPECT_FALSE(b.enemy.isDead);
  EXPECT_EQ(target_->hits, 0);
}

}  // namespace
}  // namespace platformertest
