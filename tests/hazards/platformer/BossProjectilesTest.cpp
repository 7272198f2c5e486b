// The projectiles of the platformer boss's moves: the ring burst, the tornado, the falling row,
// the thrown stones and the super attack's flame: where they go and what they hurt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "hazards/platformer/FallingProjectileBullet.h"
#include "hazards/platformer/FallingProjectileBulletBullet.h"
#include "hazards/platformer/SpreadBullet.h"
#include "hazards/platformer/TornadoBullet.h"
#include "platform/physics/PhysicsBody.h"
#include "platformer/SimpleProjectile.h"
#include "platformer/TrainingDummy.h"
#include "platformer/bosses/BossSupport.h"
#include "platformer/bosses/Boss_SuperAttackFlame.h"
#include "platformer/bosses/ChasingStone.h"

namespace platformertest {
namespace {

using platformer::SimpleProjectile;

// Templates are built inactive, and a test either copies one or hands it to the burst, row or boss
// that does. Bullets in the scene are then found by type, which leaves the inactive templates out.
// Tests with several cases destroy what a case made and step before the next, since leftovers
// would be counted again.
class BossProjectiles : public BossTest {
 protected:
  // An inactive bullet template that hurts what it meets on the enemy layer.
  static sd::SceneObject& BulletTemplate() {
    sd::SceneObject& o = sd::CreateObject("BossBullet");
    auto& bullet = o.AddComponent<SimpleProjectile>();
    bullet.LayerCollision = sd::LayerMask::GetMask({"Enemies"});
    // Longer than the waits in these tests, so a bullet that is missing has hit something and not
    // run out of time.
    bullet.timeToLive = 5;
    o.SetActive(false);
    return o;
  }
  static std::vector<SimpleProjectile*> Flying() {
    return sd::FindObjectsOfType<SimpleProjectile>();
  }
  // Angles (degrees, 0..360) of the bullets in flight, sorted.
  static std::vector<int> FlyingAngles() {
    // atan2 gives -180 to 180, so negative angles are turned by 360: -90 becomes 270. The limit is
    // -0.5 and not 0 so that rounding noise around zero stays there: -0.3 rounds to 0, where
    // adding 360 would have given 360.
    std::vector<int> angles;
    for (SimpleProjectile* b : Flying()) {
      const float a = std::atan2(b->Direction.y, b->Direction.x) / sd::kDeg2Rad;
      angles.push_back(static_cast<int>(std::lround(a < -0.5f ? a + 360 : a)));
    }
    // Sorted so that the comparison does not depend on the order in which the bullets are found.
    std::sort(angles.begin(), angles.end());
    return angles;
  }
  // A one-unit-high block of ground, 1 wide.
  static sd::SceneObject& CombatBlock(const char* name, sd::Vec2 at) {
    sd::SceneObject& o = sd::CreateObject(name);
    o.layer = sd::Layers::NameToLayer("Foreground");
    o.transform().SetPosition(at);
    o.AddComponent<sd::BoxCollider>().SetSize({1, 1});
    // Brings the new collider up to date in physics at once; the ceiling test starts the boss's
    // move right after placing a block, with no step in between.
    sd::Physics::SyncTransforms();
    return o;
  }
  static platformer::TrainingDummy& Dummy(sd::Vec2 at) {
    sd::SceneObject& o = sd::CreateObject("Dummy");
    // The layer is the one BulletTemplate's mask names, so those bullets can hurt the dummy.
    o.layer = sd::Layers::NameToLayer("Enemies");
    o.transform().SetPosition(at);
    o.AddComponent<sd::BoxCollider>().SetSize({0.8f, 1.6f});
    auto& dummy = o.AddComponent<platformer::TrainingDummy>();
    // Far above the damage used here, so the dummy outlives its hits and the health lost tells how
    // many there were.
    dummy.health = 1000;
    sd::Physics::SyncTransforms();
    return dummy;
  }
};

TEST_F(BossProjectiles, ABurstSendsItsBulletsAtEqualAnglesAndGoesBackToItsPool) {
  StartLevel();
  struct Case {
    int count;
    std::vector<int> angles;
  };
  // Neighbouring bullets are 360 / count degrees apart, starting at 0: 4 bullets give steps of 90,
  // 10 give steps of 36.
  const Case cases[] = {
      {1, {0}}, {4, {0, 90, 180, 270}}, {10, {0, 36, 72, 108, 144, 180, 216, 252, 288, 324}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    sd::SceneObject& burst = sd::CreateObject("Burst");
    // Kept inactive while it is set up, because switching it on is what fires the burst; the
    // fields and the position must be in place before that.
    burst.SetActive(false);
    auto& spread = burst.AddComponent<hazards::SpreadBullet>();
    spread.projectile = &BulletTemplate();
    spread.numberBullet = c.count;
    spread.damagePerBullet = 12;
    spread.bulletSpeed = 4;
    burst.transform().SetPosition({0, 5, 0});
    burst.SetActive(true);
    // No step has run since the activation: the bullets are already out and the burst has switched
    // itself off again.
    EXPECT_FALSE(burst.activeSelf());
    EXPECT_EQ(FlyingAngles(), c.angles);
    for (SimpleProjectile* b : Flying()) {
      EXPECT_EQ(b->Damage, 12);
      EXPECT_EQ(b->Speed, 4);
      EXPECT_EQ(b->Owner.get(), &burst);
    }
    // Half a second later each is 2 units out along its angle.
    StepSeconds(0.5f);
    for (SimpleProjectile* b : Flying()) {
      // Speed 4 for 0.5 s makes 2 units; the tolerance of 0.1 leaves room for a frame more or
      // less.
      const sd::Vec2 expected = sd::Vec2(0, 5) + b->Direction * 2;
      EXPECT_NEAR(b->transform().position().x, expected.x, 0.1f);
      EXPECT_NEAR(b->transform().position().y, expected.y, 0.1f);
    }
    // Destroyed objects go at the end of the frame, hence the step after the loop; without it the
    // next case would count these bullets too.
    for (SimpleProjectile* b : Flying()) sd::Destroy(&b->gameObject());
    Step();
  }
}

TEST_F(BossProjectiles, TheTornadoMoveHandsItsSettingsToItsBulletsAndTheyHurt) {
  StartLevel();
  sd::SceneObject& tornadoTemplate = sd::CreateObject("Tornado");
  tornadoTemplate.SetActive(false);
  auto& tornado = tornadoTemplate.AddComponent<hazards::TornadoBullet>();
  tornado.projectile = &BulletTemplate();
  struct Case {
    bool twoDirection;
    std::vector<int> angles;
  };
  for (const Case& c : {Case{false, {0}}, Case{true, {0, 180}}}) {
    SCOPED_TRACE(c.twoDirection);
    platformer::BOSS_1& boss = MakeBoss(HeroX() + 20);
    // The boss stands off the bullets' layers, as in a level (they hit the character's).
    boss.gameObject().layer = sd::Layers::NameToLayer("Enemy Objects");
    // The settings travel in two stages: the boss passes its TA_ values to a copy of the tornado,
    // which gives them to the bullets it sends out.
    boss.TA_Tornado = &tornadoTemplate;
    boss.TA_twoDirection = c.twoDirection;
    boss.TA_damagePerBullet = 7;
    boss.TA_bulletSpeed = 3;
    boss.Play();
    StepSeconds(1.1f);
    // Starts the move. The bullets wait for AnimTornatoAttack, which the animation would call and
    // the test calls by hand below.
    boss.TORNADOAttackCoAction();
    StepSeconds(0.5f);
    EXPECT_TRUE(Flying().empty());  // nothing before the animation's event
    // The dummy's near edge is 1.5 - 0.4 = 1.1 units from the boss's x, which a bullet of speed 3
    // covers in about 0.4 s, well within the second waited below.
    platformer::TrainingDummy& right = Dummy({boss.transform().position().x + 1.5f, 1});
    boss.AnimTornatoAttack();
    Step();
    EXPECT_EQ(FlyingAngles(), c.angles);
    for (SimpleProjectile* b : Flying()) EXPECT_EQ(b->Damage, 7);
    StepSeconds(1);
    EXPECT_EQ(right.lastDamage, 7);
    // One hit of 7 in both cases: with two directions the second bullet flies left, away from the
    // dummy.
    EXPECT_EQ(right.health, 1000 - 7);
    StepSeconds(1.5f);
    EXPECT_FALSE(boss.isTornadoAttacking);
    for (SimpleProjectile* b : Flying()) sd::Destroy(&b->gameObject());
    sd::Destroy(&right.gameObject());
    sd::Destroy(&boss.gameObject());
    Step();
  }
}

// A falling-row bullet template: a trigger box on a kinematic body.
sd::SceneObject& RowBulletTemplate(sd::LayerMask targets) {
  sd::SceneObject& o = sd::CreateObject("RowBullet");
  o.layer = sd::Layers::NameToLayer("Enemy Fire");
  // A kinematic body is not pulled by gravity, so the bullet hangs and falls as its own component
  // decides.
  o.AddComponent<sd::PhysicsBody>().SetBodyType(sd::BodyType::Kinematic);
  auto& box = o.AddComponent<sd::BoxCollider>();
  box.SetSize({0.4f, 0.4f});
  // A trigger reports contacts without being stopped by them, which lets a bullet pass through a
  // block that is not a target.
  box.SetTrigger(true);
  auto& bullet = o.AddComponent<hazards::FallingProjectileBulletBullet>();
  // Chosen by the caller: one test targets the dummy's layer, the other the layer the bullets
  // themselves are on.
  bullet.targetLayer = targets;
  bullet.damageToGive = 25;
  o.SetActive(false);
  return o;
}

TEST_F(BossProjectiles, AFallingRowIsCentredHangsForItsDelayThenFallsAndHurtsOnlyItsTargets) {
  StartLevel();
  sd::SceneObject& rowTemplate = sd::CreateObject("Row");
  rowTemplate.SetActive(false);
  auto& rowSettings = rowTemplate.AddComponent<hazards::FallingProjectileBullet>();
  rowSettings.bullet = &RowBulletTemplate(sd::LayerMask::GetMask({"Enemies"}));
  sd::SceneObject& row = sd::Instantiate(rowTemplate, sd::Vec3(10, 8, 0));
  // Three bullets, a delay of 1 s, a fall of 6 units a second and a spacing of 2. Centred on x 10
  // they stand at 8, 10 and 12. Init comes before the activation so that the row is made with
  // these values.
  row.GetComponent<hazards::FallingProjectileBullet>()->Init(3, 1, 6, 2);
  row.SetActive(true);
  Step();
  std::vector<float> xs;
  for (auto* b : sd::FindObjectsOfType<hazards::FallingProjectileBulletBullet>())
    xs.push_back(b->transform().position().x);
  std::sort(xs.begin(), xs.end());
  ASSERT_EQ(xs.size(), 3u);
  EXPECT_NEAR(xs[0], 8, 1e-4f);
  EXPECT_NEAR(xs[1], 10, 1e-4f);
  EXPECT_NEAR(xs[2], 12, 1e-4f);
  // A dummy under the left bullet, a foreground block (not a target) under the middle one.
  platformer::TrainingDummy& dummy = Dummy({8, 3});
  CombatBlock("Shelf", {10, 5});
  // Together with the step above still short of the 1 s delay, so the bullets must hang at their
  // starting height of 8.
  StepSeconds(0.9f);
  for (auto* b : sd::FindObjectsOfType<hazards::FallingProjectileBulletBullet>()) {
    EXPECT_FALSE(b->allowMoving);
    EXPECT_NEAR(b->transform().position().y, 8, 1e-4f);
  }
  // Now about 0.9 s after the release, a fall of some 5.4 units from 8 to about 2.6. The left
  // bullet has met the dummy, whose top is at 3.8, and the middle one is below the shelf, whose
  // underside is at 4.5.
  StepSeconds(1);
  EXPECT_EQ(dummy.health, 1000 - 25);  // hit once, then the bullet is gone
  std::vector<float> left;
  for (auto* b : sd::FindObjectsOfType<hazards::FallingProjectileBulletBullet>())
    left.push_back(b->transform().position().x);
  std::sort(left.begin(), left.end());
  // The middle one passed through the shelf; both unhurt bullets fell on (6 units a second).
  ASSERT_EQ(left.size(), 2u);
  EXPECT_NEAR(left[0], 10, 1e-4f);
  for (auto* b : sd::FindObjectsOfType<hazards::FallingProjectileBulletBullet>())
    EXPECT_LT(b->transform().position().y, 4);
}

TEST_F(BossProjectiles, BulletsOfOneRowTouchingEachOtherNeitherBurstNorHurt) {
  StartLevel();
  sd::SceneObject& rowTemplate = sd::CreateObject("Row");
  rowTemplate.SetActive(false);
  auto& rowSettings = rowTemplate.AddComponent<hazards::FallingProjectileBullet>();
  // The target is the bullets' own layer, so the layer mask alone would let them hit each other.
  rowSettings.bullet = &RowBulletTemplate(sd::LayerMask::GetMask({"Enemy Fire"}));
  sd::SceneObject& row = sd::Instantiate(rowTemplate, sd::Vec3(10, 8, 0));
  // Boxes 0.4 wide at a spacing of 0.2 overlap by half from the start. Falling for about 0.8 s at
  // 6 units a second takes them to about y 3.2, still above the ground, so nothing else can remove
  // them.
  row.GetComponent<hazards::FallingProjectileBullet>()->Init(3, 0.2f, 6, 0.2f);  // overlapping
  row.SetActive(true);
  StepSeconds(1);
  EXPECT_EQ(sd::FindObjectsOfType<hazards::FallingProjectileBulletBullet>().size(), 3u);
}

TEST_F(BossProjectiles, FiveStonesAimAroundTheCharacterAndTrackedOnesStartStacked) {
  StartLevel();
  sd::SceneObject& stoneTemplate = sd::CreateObject("Stone");
  stoneTemplate.SetActive(false);
  stoneTemplate.AddComponent<platformer::ChasingStone>();
  for (bool track : {false, true}) {
    SCOPED_TRACE(track);
    platformer::BOSS_1& boss = MakeBoss(HeroX() + 6);
    boss.Stone = &stoneTemplate;
    boss.useTrack = track;
    boss.AnimThrowAttack();
    // Read before any step, while the stones are where they were thrown. The checks below pair
    // index i with the i-th throw, so they rely on the stones being found in the order they were
    // made.
    std::vector<platformer::ChasingStone*> stones =
        sd::FindObjectsOfType<platformer::ChasingStone>();
    ASSERT_EQ(stones.size(), 5u);
    const sd::Vec3 hero = Hero().transform().position();
    for (int i = 0; i < 5; ++i) {
      const sd::Vec3 from = stones[i]->transform().position();
      // Untracked stones leave from the same height, 1; tracked ones are stacked half a unit
      // apart, from 1 up to 3. In both cases stone 0 aims 2 units above the character, stone 2
      // straight at it and stone 4 2 units below.
      EXPECT_NEAR(from.y, 1 + (track ? i * 0.5f : 0), 1e-4f);
      const sd::Vec2 aim =
          (sd::Vec2(hero.x, hero.y + static_cast<float>(2 - i)) - from.xy()).Normalized();
      EXPECT_NEAR(stones[i]->direction.x, aim.x, 1e-4f);
      EXPECT_NEAR(stones[i]->direction.y, aim.y, 1e-4f);
      EXPECT_EQ(stones[i]->isUseRadar, track);
    }
    // Tracked stones home in on the character; untracked ones fly on along their line.
    StepSeconds(1);
    for (platformer::ChasingStone* s : stones) {
      const float distance = sd::Vec3::Distance(s->transform().position(), hero);
      if (track) {
        // The boss stands 6 units from the character, so a distance below 4.5 means the stone has
        // closed in by about 1.5 units or more.
        EXPECT_LT(distance, 6 - 1.5f);
      }
      sd::Destroy(&s->gameObject());
    }
    sd::Destroy(&boss.gameObject());
    Step();
  }
}

TEST_F(BossProjectiles, AFallingRowUnderALowCeilingStartsBelowIt) {
  StartLevel();
  sd::SceneObject& rowTemplate = sd::CreateObject("Row");
  rowTemplate.SetActive(false);
  rowTemplate.AddComponent<hazards::FallingProjectileBullet>();
  platformer::BOSS_1& boss = MakeBoss(HeroX() + 3);
  boss.fallingAttackBullet = &rowTemplate;
  const float heroY = Hero().transform().position().y;
  struct Case {
    float ceilingBottom;  // 0: no ceiling
    float rowY;
  };
  // Without a ceiling the row starts 5 units above the character. With one whose underside is 3
  // units up, it starts 0.6 below that, at 2.4 units.
  for (const Case& c : {Case{0, heroY + 5}, Case{heroY + 3, heroY + 3 - 0.6f}}) {
    SCOPED_TRACE(c.ceilingBottom);
    // The block is one unit high and placed by its centre, so half a unit is added to put its
    // underside at the wanted height.
    sd::SceneObject* ceiling =
        c.ceilingBottom > 0 ? &CombatBlock("Ceiling", {HeroX(), c.ceilingBottom + 0.5f}) : nullptr;
    boss.FallingObjectAttackCoAction();
    auto rows = sd::FindObjectsOfType<hazards::FallingProjectileBullet>();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NEAR(rows[0]->transform().position().y, c.rowY, 1e-3f);
    EXPECT_EQ(rows[0]->numberBullet, boss.numberBulletFA);
    sd::Destroy(&rows[0]->gameObject());
    if (ceiling) sd::Destroy(ceiling);
    // Lets the move finish and the destroyed objects go; both cases use the same boss, so the
    // second needs the first move to be over.
    StepSeconds(2);
    EXPECT_FALSE(boss.isFallingObjectAttack);
  }
}

TEST_F(BossProjectiles, TheFlameWarnsThenBurnsUnderTheCharacterAndHurtsItOnce) {
  StartLevel();
  sd::SceneObject& flameTemplate = sd::CreateObject("Flame");
  flameTemplate.SetActive(false);
  auto& box = flameTemplate.AddComponent<sd::BoxCollider>();
  box.SetSize({1, 2});
  box.SetTrigger(true);
  flameTemplate.AddComponent<platformer::Boss_SuperAttackFlame>().layerGround =
      sd::LayerMask::GetMask({"Foreground"});
  const int health = Hero().Health;
  // Placed far from the character and above the ground, so the checks below show that the flame
  // finds its own place: the character's x and the top of the ground.
  sd::SceneObject& flame = sd::Instantiate(flameTemplate, sd::Vec3(40, 10, 0));
  flame.SetActive(true);
  Step();
  EXPECT_NEAR(flame.transform().position().x, HeroX(), 1e-3f);
  EXPECT_NEAR(flame.transform().position().y, 0, 1e-3f);  // the ground's top
  StepSeconds(0.8f);
  EXPECT_EQ(Hero().Health, health);  // still the warning
  // About 1.3 s after the start the burn has begun; the hit falls between 0.8 and 1.3 s.
  StepSeconds(0.5f);
  EXPECT_LT(Hero().Health, health);
  const int afterHit = Hero().Health;
  // The character stays where it is, so a flame that hurt again on later frames would lower its
  // health further.
  StepSeconds(3);
  EXPECT_EQ(Hero().Health, afterHit);
}

}  // namespace
}  // namespace platformertest
