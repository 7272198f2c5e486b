// The enemies' attacks on the character's play scene: the melee's reach check, its rate and its
// blow through the damage interface (with a swing sound, hit or miss); bursts of aimed shots; the
// thrown charge's arc, fuse and blast; the minion call's limits and its retry over a pit; and a
// sword swing that sends an enemy's shot back into the shooter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platformer/CombatSupport.h"
#include "platformer/Grenade.h"
#include "platformer/SoundManager.h"
#include "platformer/enemies/EnemyCallMinion.h"
#include "platformer/enemies/EnemyMeleeAttack.h"
#include "platformer/enemies/EnemyRangeAttack.h"
#include "platformer/enemies/EnemyThrowAttack.h"

namespace {

using platformer::EnemyCallMinion;
using platformer::EnemyMeleeAttack;
using platformer::EnemyRangeAttack;
using platformer::EnemyThrowAttack;

// Writes down every hit it takes.
class HitRecorder : public sd::Behaviour, public platformer::ICanTakeDamage {
 public:
  // One blow as the damage interface delivered it. The push vector is dropped because no test here
  // checks it.
  struct Hit {
    int damage;
    sd::SceneObject* instigator;
    sd::Vec3 point;
  };
  std::vector<Hit> hits;
  // Takes no health away and has no shield after a hit, so a second blow in the same frame would
  // add a second entry instead of being swallowed.
  void TakeDamage(int damage, sd::Vec2, sd::SceneObject* instigator, sd::Vec3 point) override {
    hits.push_back({damage, instigator, point});
  }
  static void Describe(sd::TypeInfo<HitRecorder>&) {}
};

class EnemyAttacksTest : public platformertest::CombatTest {
 protected:
  // Runs before each test body, so the component's type is registered by the time Target adds it
  // to an object.
  EnemyAttacksTest() { sd::TypeRegistry::Instance().Register<HitRecorder>("HitRecorder"); }

  // The level running, the character with health to spare (each test counts the hits).
  void Start() {
    StartLevel();
    // The maximum is raised together with the current health, so a loss of 20, 30 or 40 can be
    // read as a plain difference and cannot kill the character.
    Hero().maxHealth = Hero().Health = 1000;
  }
  float HeroX() { return Hero().transform().position().x; }
  // An enemy body on the enemies' layer, a little off the ground.
  static sd::SceneObject& EnemyBody(sd::Vec2 at) {
    return Block("Enemy", "Enemies", at, {0.8f, 1.2f});
  }
  static HitRecorder& Target(sd::Vec2 at) {
    return Block("Target", "Player", at, {0.6f, 1.2f}).AddComponent<HitRecorder>();
  }
  // Counts the audio sources on the sound manager's object. The absolute number means little;
  // tests take it before and after a blow and compare the two.
  static int SoundsPlaying() {
    std::vector<sd::AudioSource*> sources;
    platformer::SoundManager::Instance->gameObject().GetComponents(sources);
    return static_cast<int>(sources.size());
  }
  static sd::LayerMask PlayerMask() { return sd::LayerMask::GetMask({"Player"}); }
};

TEST_F(EnemyAttacksTest, TheMeleeReachCheckLooksOnlyAheadWithinItsDistance) {
  Start();
  // At height 5 the enemy and its targets are well above the ground, apart from the level's own
  // play.
  auto& melee = EnemyBody({0, 5}).AddComponent<EnemyMeleeAttack>();
  melee.targetPlayer = PlayerMask();
  melee.detectDistance = 1;
  // A target is 0.6 wide, so at 0.8 it spans 0.5 to 1.1 and lies partly within the distance of 1,
  // while at 1.6 it begins at 1.3 and is out of reach. The same spot is tried with both facings to
  // show that the check does not look behind.
  struct Case {
    float targetX;
    bool facingRight, found;
  } cases[] = {{0.8f, true, true},
               {0.8f, false, false},
               {-0.8f, false, true},
               {1.6f, true, false},
               {-1.6f, false, false}};
  for (const Case& c : cases) {
    sd::SceneObject& target = Target({c.targetX, 5}).gameObject();
    // The target was created in this same frame without a step, so its box has to be synced before
    // the query can find it.
    sd::Physics::SyncTransforms();
    EXPECT_EQ(melee.CheckPlayer(c.facingRight), c.found)
        << "target at " << c.targetX << (c.facingRight ? " facing right" : " facing left");
    // Removed at once, not at the end of the frame, or the next case would still find this target.
    sd::DestroyImmediate(&target);
  }
}

TEST_F(EnemyAttacksTest, TheMeleeBlowHurtsOnceThroughTheDamageInterfaceAndAlwaysSounds) {
  Start();
  sd::SceneObject& enemy = EnemyBody({0, 5});
  auto& melee = enemy.AddComponent<EnemyMeleeAttack>();
  melee.targetPlayer = PlayerMask();
  // Two clips are offered, yet one blow may add just one source; playing the whole list would fail
  // the count.
  melee.soundAttacks = {Clip(0.3), Clip(0.3)};
  // Two targets inside the blow's circle: only one is struck, with the enemy as instigator and
  // the point of its box nearest to the blow.
  HitRecorder& near = Target({0.6f, 5});
  HitRecorder& beside = Target({0.65f, 5});
  int sounds = SoundsPlaying();
  melee.Check4Hit();
  ASSERT_EQ(near.hits.size() + beside.hits.size(), 1u);
  // Which of the two overlapping targets is struck is left open, so the expected point follows the
  // one that was. The boxes are 0.6 wide, so their near edges lie at 0.6 - 0.3 = 0.3 and 0.65 -
  // 0.3 = 0.35.
  const HitRecorder::Hit& hit = near.hits.empty() ? beside.hits[0] : near.hits[0];
  EXPECT_EQ(hit.damage, 20);
  EXPECT_EQ(hit.instigator, &enemy);
  EXPECT_NEAR(hit.point.x, near.hits.empty() ? 0.35f : 0.3f, 1e-4);
  EXPECT_NEAR(hit.point.y, 5, 1e-4);
  EXPECT_EQ(SoundsPlaying(), sounds + 1);
  // Nothing within reach: no hit, still a swing sound.
  sd::DestroyImmediate(&near.gameObject());
  sd::DestroyImmediate(&beside.gameObject());
  sd::Physics::SyncTransforms();
  // Counted afresh, because no time has been stepped since the first swing and its source may
  // still be there.
  sounds = SoundsPlaying();
  melee.Check4Hit();
  EXPECT_EQ(SoundsPlaying(), sounds + 1);
}

TEST_F(EnemyAttacksTest, TheMeleeRateHoldsTheNextStrikeForItsSeconds) {
  Start();
  auto& melee = EnemyBody({0, 5}).AddComponent<EnemyMeleeAttack>();
  EXPECT_TRUE(melee.AllowAction());
  melee.Action();
  EXPECT_FALSE(melee.AllowAction());
  // The rate is left at its default. The two waits bracket it: still held after 0.9 s, free again
  // by 1.05 s.
  StepSeconds(0.9f);
  EXPECT_FALSE(melee.AllowAction());
  StepSeconds(0.15f);
  EXPECT_TRUE(melee.AllowAction());
}

TEST_F(EnemyAttacksTest, TheMeleeStrikeReachesTheCharacterAndItsBlinkShieldsTheNextOne) {
  Start();
  sd::SceneObject& enemy = EnemyBody({HeroX() + 1, 0.66f});
  auto& melee = enemy.AddComponent<EnemyMeleeAttack>();
  melee.targetPlayer = PlayerMask();
  // The blow is centred on the enemy itself, one unit from the character, so a zone of 1 reaches
  // into the character's body.
  melee.meleePoint = &enemy.transform();
  melee.meleeAttackZone = 1;
  const int before = Hero().Health;
  melee.Check4Hit();
  EXPECT_EQ(Hero().Health, before - 20);
  melee.Check4Hit();  // within the hurt blink
  EXPECT_EQ(Hero().Health, before - 20);
}

// Drives the shooter as the enemy's attack check does, every frame, and notes when shots leave.
TEST_F(EnemyAttacksTest, ABurstOfThreeShotsComesAFifthOfASecondApartThenWaitsTheRate) {
  Start();
  sd::SceneObject& enemy = EnemyBody({HeroX() + 6, 3});
  auto& gun = enemy.AddComponent<EnemyRangeAttack>();
  gun.bullet = &DartTemplate("EnemyDart");
  gun.multiShoot = 3;
  gun.allowAimPlayer = false;
  std::vector<float> shots;
  const float start = sd::Time::time();
  // With shots at 0, 0.2 and 0.4 s, the next burst comes at 2.4, 2.6 and 2.8 s and a third would
  // begin at 4.8 s. Stopping at 4.6 s therefore gives exactly six.
  while (sd::Time::time() - start < 4.6f) {
    if (gun.AllowAction()) {
      gun.Shoot(false);
      shots.push_back(sd::Time::time());
    }
    Step();
  }
  ASSERT_EQ(shots.size(), 6u);
  // Each value is the index of a burst's first shot. The tolerance of 0.02 s leaves room for one
  // frame of 1/60 s.
  for (int burst : {0, 3}) {
    EXPECT_NEAR(shots[burst + 1] - shots[burst], 0.2f, 0.02f);
    EXPECT_NEAR(shots[burst + 2] - shots[burst + 1], 0.2f, 0.02f);
  }
  // The long wait runs from the last shot of a burst, not from its first.
  EXPECT_NEAR(shots[3] - shots[2], 2.0f, 0.02f);
  for (auto* dart : sd::FindObjectsOfType<platformer::SimpleProjectile>(true)) {
    if (dart->gameObject().name == "EnemyDart") continue;  // the template
    EXPECT_EQ(dart->Owner.get(), &enemy);
    EXPECT_EQ(dart->Damage, 30);
  }
}

TEST_F(EnemyAttacksTest, AnAimedShotFliesAtTheCharacterAndHurtsIt) {
  Start();
  sd::SceneObject& enemy = EnemyBody({HeroX() + 5, 3.66f});
  auto& gun = enemy.AddComponent<EnemyRangeAttack>();
  sd::SceneObject& dartTemplate = DartTemplate("EnemyDart");
  // Set on the template before firing, so the shot that leaves the gun can hit the character's
  // layer.
  dartTemplate.GetComponent<platformer::SimpleProjectile>()->LayerCollision = PlayerMask();
  gun.bullet = &dartTemplate;
  const int before = Hero().Health;
  gun.Shoot(false);
  StepSeconds(1);
  EXPECT_EQ(Hero().Health, before - 30);
  // Straight ahead instead, from the same height: the shot passes above the character.
  gun.allowAimPlayer = false;
  // Lets the hurt blink from the first shot run out. Otherwise unchanged health could mean a
  // shielded hit rather than a miss.
  StepSeconds(1);
  gun.Shoot(false);
  StepSeconds(1);
  EXPECT_EQ(Hero().Health, before - 30);
}

TEST_F(EnemyAttacksTest, ACharacterSwingSendsAnEnemyShotBackIntoTheShooter) {
  Start();
  Arm();
  Game().enemyLayer = sd::LayerMask::GetMask({"Enemies"});
  platformer::MeleeAttack& sword = *Hero().meleeAttack;
  // Centres the sword's reach on the character, which is what the 0.8 distance in the loop below
  // is measured from.
  sword.MeleePoint = &Hero().transform();
  platformer::TrainingDummy& shooter = Dummy({HeroX() + 5, 0.8f});
  auto& gun = shooter.gameObject().AddComponent<EnemyRangeAttack>();
  sd::SceneObject& dartTemplate = DartTemplate("EnemyDart");
  dartTemplate.layer = sd::Layers::NameToLayer("Enemy Fire");
  dartTemplate.AddComponent<sd::BoxCollider>().SetSize({0.3f, 0.1f});
  // The shot starts out able to hit the Player layer, not the shooter's, so the shooter's loss at
  // the end shows that the swing changed what it strikes.
  dartTemplate.GetComponent<platformer::SimpleProjectile>()->LayerCollision = PlayerMask();
  gun.bullet = &dartTemplate;
  gun.allowAimPlayer = false;
  gun.bulletSpeed = 5;
  gun.Shoot(false);
  // Swing when the shot is within the sword's reach, before it reaches the character.
  auto* dart = sd::FindObjectsOfType<platformer::SimpleProjectile>()[0];
  // At speed 5 the shot needs a little under a second to come from about 5 units away to 0.8. The
  // limit of 120 frames keeps the test from hanging if it never gets there.
  for (int frame = 0; frame < 120 && dart->transform().position().x > HeroX() + 0.8f; ++frame)
    Step();
  const int heroBefore = Hero().Health;
  // Brings the colliders up to the shot's latest position before the swing looks for it.
  sd::Physics::SyncTransforms();
  sword.Check4Hit();
  StepSeconds(1.5f);
  EXPECT_EQ(Hero().Health, heroBefore);
  // The returned shot keeps its own damage of 30, taken from the dummy's 100.
  EXPECT_EQ(shooter.health, 100 - 30);
}

// Angles are in degrees, counterclockwise from the right. The two are not mirror images: 60 leans
// up and right, while the mirror of it would be 120, not 135.
struct ThrowCase {
  bool facingRight;
  float expectedAngle;
};

TEST_F(EnemyAttacksTest, AThrownChargeLeavesAtItsAngleWithTheThrowersFuseDamageAndRadius) {
  Start();
  for (const ThrowCase c : {ThrowCase{true, 60}, ThrowCase{false, 135}}) {
    sd::SceneObject& enemy = EnemyBody({0, 6});
    auto& thrower = enemy.AddComponent<EnemyThrowAttack>();
    sd::SceneObject& charge = sd::CreateObject("Charge");
    charge.AddComponent<sd::PhysicsBody>();
    charge.AddComponent<sd::CircleCollider>().SetRadius(0.2f);
    charge.AddComponent<platformer::Grenade>();
    // The template stays inactive, which is how the search below tells it from the thrown copy.
    charge.SetActive(false);
    thrower._Grenade = &charge;
    thrower.delayWhenContactGround = 0.7f;
    thrower.makeDamage = 40;
    thrower.radius = 2;
    thrower.Throw(c.facingRight);
    std::vector<platformer::Grenade*> thrown;
    for (auto* g : sd::FindObjectsOfType<platformer::Grenade>())
      if (g->gameObject().activeSelf()) thrown.push_back(g);
    ASSERT_EQ(thrown.size(), 1u);
    platformer::Grenade& g = *thrown[0];
    EXPECT_FLOAT_EQ(g.delayBlowOnGrounded, 0.7f);
    EXPECT_EQ(g.makeDamage, 40);
    EXPECT_FLOAT_EQ(g.radius, 2);
    // Read before any step, while the charge still has its launch rotation and no spin has turned
    // it.
    EXPECT_NEAR(g.transform().rotation(), c.expectedAngle, 1e-3);
    Step(3);
    const sd::Vec2 v = g.GetComponent<sd::PhysicsBody>()->velocity();
    // Degrees to radians, for the launch axis (cos, sin).
    const float rad = c.expectedAngle * 0.0174532925f;
    // The dot product tests direction, not speed: it is positive when the charge moves along its
    // axis, whatever the force and however gravity has begun to bend the path.
    EXPECT_GT(v.x * std::cos(rad) + v.y * std::sin(rad), 0) << "pushed along its launch axis";
    EXPECT_EQ(v.x > 0, c.facingRight);
    // Copy, thrower and template all go before the next case, which again expects exactly one
    // active charge.
    sd::DestroyImmediate(&g.gameObject());
    sd::DestroyImmediate(&enemy);
    sd::DestroyImmediate(&charge);
  }
}

TEST_F(EnemyAttacksTest, TheThrowerWaitsForTheCharacterInRangeUnlessItThrowsAuto) {
  Start();
  auto& thrower = EnemyBody({HeroX() + 8, 0.8f}).AddComponent<EnemyThrowAttack>();
  thrower.targetPlayer = PlayerMask();
  EXPECT_FALSE(thrower.CheckPlayer());  // 8 away, range 5
  thrower.radiusDetectPlayer = 9;
  EXPECT_TRUE(thrower.CheckPlayer());
  thrower.radiusDetectPlayer = 1;
  // The radius of 1 would fail the check at this distance, so the true result can come only from
  // the mode.
  thrower.throwAction = EnemyThrowAttack::ThrowAction::ThrowAuto;
  EXPECT_TRUE(thrower.CheckPlayer());
  // The rate counts only once there is a charge to throw.
  thrower.Action();
  EXPECT_TRUE(thrower.AllowAction());
  thrower._Grenade = &sd::CreateObject("Charge");
  thrower.Action();
  EXPECT_FALSE(thrower.AllowAction());
  StepSeconds(0.55f);
  EXPECT_TRUE(thrower.AllowAction());
}

TEST_F(EnemyAttacksTest, AThrownChargeBlowsAfterItsFuseAndHurtsTheCharacterInItsRadius) {
  Start();
  auto& thrower = EnemyBody({HeroX() + 3, 0.8f}).AddComponent<EnemyThrowAttack>();
  sd::SceneObject& charge = sd::CreateObject("Charge");
  charge.AddComponent<sd::PhysicsBody>();
  charge.AddComponent<sd::CircleCollider>().SetRadius(0.2f);
  charge.AddComponent<platformer::Grenade>().collisionLayer = PlayerMask();
  charge.SetActive(false);
  thrower._Grenade = &charge;
  thrower.delayWhenContactGround = 0.5f;
  thrower.makeDamage = 40;
  // The thrower stands 3 units away, so a radius of 6 covers the character wherever the charge
  // settles beneath it.
  thrower.radius = 6;
  // Without push or spin the charge falls straight down, which keeps its landing time predictable.
  thrower.throwForce = 0;
  thrower.addTorque = 0;
  const int before = Hero().Health;
  thrower.Throw(false);
  // It drops onto the ground below the thrower (under half a second), then burns its fuse.
  StepSeconds(0.5f);
  EXPECT_EQ(Hero().Health, before);
  // The fuse of 0.5 s starts on landing. A landing within the first half second puts the blast
  // between 0.5 and 1.0 s, inside the two checks at 0.5 and 1.1 s.
  StepSeconds(0.6f);
  EXPECT_EQ(Hero().Health, before - 40);
}

class MinionCallTest : public EnemyAttacksTest {
 protected:
  // Builds a caller with an inactive template minion and steps once, so the caller's start has run
  // and its pause is set before the test looks at it.
  EnemyCallMinion& Caller(sd::Vec2 at) {
    auto& caller = EnemyBody(at).AddComponent<EnemyCallMinion>();
    caller.layerAsGround = sd::LayerMask::GetMask({"Foreground"});
    sd::SceneObject& minion = sd::CreateObject("Minion");
    minion.SetActive(false);
    caller.minion = &minion;
    Step();  // its start: the first pause
    return caller;
  }
};

TEST_F(MinionCallTest, ACallerKeepsAtMostItsLimitAliveAndPausesBetweenCalls) {
  Start();
  EnemyCallMinion& caller = Caller({0, 0.8f});
  EXPECT_GE(caller.delaySpawn, 3);
  EXPECT_LE(caller.delaySpawn, 6);
  // Calls alternate right, left, right, which the position check below relies on.
  for (int called = 0; called < 3; ++called) {
    while (!caller.CanCallMinion()) Step();
    caller.CallMinion(called % 2 == 0);
    EXPECT_FALSE(caller.isSpawning);
    EXPECT_FALSE(caller.CanCallMinion());  // the pause starts again
  }
  ASSERT_EQ(caller.listEnemy.size(), 3u);
  EXPECT_EQ(caller.numberEnemyLive(), 3);
  // Where they stand: on the ground (top at 0), between 1 and 3 units ahead of the facing.
  for (size_t i = 0; i < 3; ++i) {
    const sd::Vec3 p = caller.listEnemy[i]->transform().position();
    // The caller stands at x 0, so flipping the sign for the left-facing call turns a position
    // into a distance ahead: a second minion at -2 counts as 2.
    const float ahead = (i % 2 == 0 ? 1.0f : -1.0f) * p.x;
    EXPECT_GE(ahead, 1) << i;
    EXPECT_LE(ahead, 3) << i;
    EXPECT_NEAR(p.y, 0.1f, 1e-3) << i;
  }
  // Longer than the longest pause of 6 s, so the refusal that follows comes from the limit and not
  // from the pause.
  StepSeconds(7);
  EXPECT_FALSE(caller.CanCallMinion());  // three alive
  sd::Destroy(caller.listEnemy[1].get());
  // Destroy takes effect with the frame, so the count is read after a step. The pause has already
  // run out, and the freed place alone allows a call again.
  Step();
  EXPECT_EQ(caller.numberEnemyLive(), 2);
  EXPECT_TRUE(caller.CanCallMinion());
}

TEST_F(MinionCallTest, ACallOverAPitRetriesEveryTenthOfASecondUntilThereIsGround) {
  Start();
  EnemyCallMinion& caller = Caller({0, 20});  // ten units down finds nothing
  // Called directly, without waiting for CanCallMinion, so the caller's first pause does not delay
  // the attempt.
  caller.CallMinion(true);
  EXPECT_TRUE(caller.isSpawning);
  EXPECT_FALSE(caller.CanCallMinion());
  // Long enough for several retries, none of which may leave a minion behind.
  StepSeconds(0.5f);
  EXPECT_TRUE(caller.listEnemy.empty());
  // Spans x from -1 to 5, so it lies under the whole band of 1 to 3 units ahead, and its top is
  // within ten units of the caller.
  Block("Floor", "Foreground", {2, 14}, {6, 1});  // top at 14.5
  // Just over one retry interval, so the next attempt must find the floor. The minion then stands
  // 0.1 above the top: 14.5 + 0.1 = 14.6.
  StepSeconds(0.12f);
  ASSERT_EQ(caller.listEnemy.size(), 1u);
  EXPECT_FALSE(caller.isSpawning);
  EXPECT_NEAR(caller.listEnemy[0]->transform().position().y, 14.6f, 1e-3);
}

}  // namespace
