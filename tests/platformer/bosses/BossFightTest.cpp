// The platformer boss: its attack order, damage, health bar and the level end of its death.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platformer/GlobalValue.h"
#include "platformer/bosses/BossSupport.h"
#include "platformer/enemies/EnemySupport.h"
#include "platformer/enemies/HealthBarEnemyNew.h"

namespace platformertest {
namespace {

using hazards::Attacks;
using platformer::BOSS_1;

// Which move flag the boss shows, by the attack that sets it ("" when none).
std::string BusyMove(const BOSS_1& boss) {
  if (boss.isAttackSpeed) return "SpeedAttack";
  if (boss.disapearing) return "Disappear";
  if (boss.isSuperAttacking) return "SuperAttack";
  if (boss.isTornadoAttacking) return "TornadoAttack";
  if (boss.isFallingObjectAttack) return "FallingObjAttack";
  return "";
}

class BossFight : public BossTest {
 protected:
  // Steps `seconds`, noting each move as it starts.
  std::vector<std::string> MovesDuring(const BOSS_1& boss, float seconds) {
    std::vector<std::string> seen;
    std::string last;
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      Step();
      const std::string now = BusyMove(boss);
      if (!now.empty() && now != last) seen.push_back(now);
      last = now;
    }
    return seen;
  }
};

TEST_F(BossFight, TheOrderPlaysItsStepsInTurnSkipsNoneAndLoops) {
  StartLevel();
  BOSS_1& boss =
      MakeBoss(HeroX() + 3, {StepOf({Attacks::SpeedAttack}), StepOf({Attacks::None}),
                             StepOf({Attacks::Disappear}), StepOf({Attacks::TornadoAttack})});
  boss.speedAttackTime = 0.5f;
  boss.Play();
  boss.Play();  // a second call starts nothing more
  // Show-up 1 s; speed run 0.5 s; None passes at once; vanish 2 s; the tornado waits for its
  // animation event, which the test gives; then the order starts over.
  std::vector<std::string> moves = MovesDuring(boss, 4.5f);
  EXPECT_EQ(moves, (std::vector<std::string>{"SpeedAttack", "Disappear", "TornadoAttack"}));
  boss.AnimTornatoAttack();
  moves = MovesDuring(boss, 3);
  // The tornado ends 2 s after its event (one tornado, 1 s apart, then 1 s); the order starts over.
  EXPECT_EQ(moves, (std::vector<std::string>{"TornadoAttack", "SpeedAttack", "Disappear"}));
}

TEST_F(BossFight, WithTheCharacterOutOfRangeTheBossNeverStartsAMove) {
  StartLevel();
  BOSS_1& boss = MakeBoss(HeroX() + 3, {StepOf({Attacks::SpeedAttack})});
  boss.gameObject().GetComponent<platformer::CheckTargetHelper>()->radius = 1;
  boss.Play();
  EXPECT_TRUE(MovesDuring(boss, 5).empty());
  EXPECT_FALSE(boss.isPlayerInRange);
}

TEST_F(BossFight, TheBossIsHurtOnlyInTheFightAndTheBarFollowsItsHealth) {
  StartLevel();
  hazards::BossHealthbar& bar = MakeBar();
  Step();
  auto* group = bar.gameObject().GetComponent<sd::CanvasGroup>();
  EXPECT_EQ(group->alpha, 0);  // hidden until a fight starts
  BOSS_1& boss = MakeBoss(HeroX() + 3);
  boss.TakeDamage(30, {}, nullptr, {});
  EXPECT_EQ(boss.currentHealth, 500);  // before the fight
  boss.Play();
  EXPECT_EQ(group->alpha, 1);
  EXPECT_FLOAT_EQ(bar.forceGroundSprite->transform().localScale().x, 1);
  // Two hits of 30: 440 of 500 on the bar, and three white blinks for each hit.
  int whiteFrames = 0;
  auto* sprite = boss.gameObject().GetComponent<sd::SpriteRenderer>();
  boss.TakeDamage(30, {}, nullptr, {});
  bool wasWhite = false;
  for (int i = 0; i < 90; ++i) {
    Step();
    const bool white = sprite->color == boss.whiteMaterial;
    if (white && !wasWhite) ++whiteFrames;
    wasWhite = white;
  }
  boss.TakeDamage(30, {}, nullptr, {});
  EXPECT_EQ(boss.currentHealth, 440);
  EXPECT_FLOAT_EQ(bar.forceGroundSprite->transform().localScale().x, 440.0f / 500);
  EXPECT_EQ(whiteFrames, 3);
  // While vanished it takes nothing.
  boss.DisappearShowAction();
  boss.TakeDamage(30, {}, nullptr, {});
  EXPECT_EQ(boss.currentHealth, 440);
  // Health gone: the bar hides.
  StepSeconds(2.5f);
  boss.deadBehavior = BOSS_1::DEAD_BEHAIVIOR::None;
  boss.TakeDamage(1000, {}, nullptr, {});
  EXPECT_TRUE(boss.isDead);
  EXPECT_EQ(group->alpha, 0);
  EXPECT_LT(bar.forceGroundSprite->transform().localScale().x, 0);
}

TEST_F(BossFight, ItsDeathFinishesTheLevelOnceEvenWithTheFlagTouchedInTheSameFrame) {
  StartLevel();
  sd::CreateObject("Listener").AddComponent<EventRecorder>();
  const int highest = platformer::GlobalValue::LevelHighest();
  BOSS_1& boss = MakeBoss(HeroX() + 3, {StepOf({Attacks::SpeedAttack})});
  boss.Play();
  StepSeconds(1.5f);
  boss.TakeDamage(boss.health, {}, nullptr, {});
  ASSERT_TRUE(boss.isDead);
  // The ending: 1 s, three explosions 0.5 s apart, a 2 s fade to white, four more explosions,
  // a 1 s fade back: the level ends 7.5 s after the death.
  Step(449);
  EXPECT_EQ(Game().State, platformer::GameState::Playing);
  EXPECT_TRUE(boss.gameObject().activeSelf());
  // The character reaches the flag in the frame in which the boss's ending calls the finish.
  Hero().transform().SetPosition({25, 0.66f, 0});
  sd::Physics::SyncTransforms();
  Step();
  StepSeconds(3);
  EXPECT_EQ(Game().State, platformer::GameState::Finish);
  EXPECT_FALSE(boss.gameObject().activeSelf());
  EXPECT_EQ(std::count(events.begin(), events.end(), "Listener.ISuccess"), 1);
  EXPECT_EQ(platformer::GlobalValue::LevelHighest(), highest + 1);
}

TEST_F(BossFight, AFlyingAttackWarnsThenDivesAtTheCharacterAndLandsOnTheGroundNotInIt) {
  StartLevel();
  // To the character's left, where nothing stands between them.
  BOSS_1& boss = MakeBoss(HeroX() - 4);
  sd::SceneObject& group = sd::CreateObject("FlyPoints");
  sd::CreateObject("High").transform().SetParent(&group.transform());
  group.transform().children()[0]->SetPosition({HeroX() - 4, 4, 0});
  boss.flyPointGroup = &group.transform();
  boss.flyPoints = {group.transform().children()[0]->position()};
  boss.flyingAttackDamage = 1;
  boss.Play();
  StepSeconds(1.1f);
  const int health = Hero().Health;
  boss.FlyingAttackCoAction(false, false);
  // Up to its point (3 units at 3 a second), then the warning: untouchable, and no hit yet.
  StepSeconds(1.2f);
  EXPECT_TRUE(boss.isFlyingAttackPrepare);
  boss.TakeDamage(30, {}, nullptr, {});
  EXPECT_EQ(boss.currentHealth, boss.health);
  EXPECT_EQ(Hero().Health, health);
  StepSeconds(2.5f);
  EXPECT_FALSE(boss.isFlyingAttack);
  EXPECT_LT(Hero().Health, health);
  // The ground's top is at y 0 and the boss's box is 2 high: it stands on it.
  EXPECT_NEAR(boss.transform().position().y, 1, 0.05f);
}

TEST_F(BossFight, TheBoomerangSwingsOutToItsDistanceAndBackThenIsGone) {
  StartLevel();
  BOSS_1& boss = MakeBoss(HeroX() + 3);
  sd::SceneObject& disc = sd::CreateObject("Disc");
  disc.SetActive(false);
  boss.BA_bullet = &disc;
  boss.BA_distance = 4;
  boss.BA_bulletSpeed = 90;  // degrees a second: out in 1 s, back in 2 s
  const float startX = boss.transform().position().x;
  boss.BoomerangAttackCoAction();
  Step(5);
  EXPECT_EQ(sd::Find("Disc"), nullptr);  // nothing before the animation's event
  boss.AnimBoomerang();
  Step();
  ASSERT_TRUE(boss._BA_bullet);
  StepSeconds(1);
  EXPECT_NEAR(boss._BA_bullet->transform().position().x, startX + 4, 0.05f);
  StepSeconds(0.5f);
  EXPECT_NEAR(boss._BA_bullet->transform().position().x, startX + 4 * std::sin(0.75f * sd::kPi),
              0.1f);
  StepSeconds(0.6f);
  EXPECT_FALSE(boss.isBoomerangeAttacking);
  EXPECT_FALSE(boss._BA_bullet);
}

TEST_F(BossFight, ASpeedThatNeverArrivesEndsTheMoveWithAWarning) {
  StartLevel();
  struct Case {
    const char* name;
    void (*setUp)(BOSS_1&);
    void (*start)(BOSS_1&);
    const char* warning;
  };
  const Case cases[] = {
      {"boomerang", [](BOSS_1& b) { b.BA_bulletSpeed = 0; },
       [](BOSS_1& b) {
         b.BoomerangAttackCoAction();
         b.AnimBoomerang();
       },
       "never brings the boomerang back"},
      {"flight", [](BOSS_1& b) { b.fly_speed = 0; },
       [](BOSS_1& b) { b.FlyingAttackCoAction(true, false); }, "never arrives"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sd::LogCapture log;
    BOSS_1& boss = MakeBoss(HeroX() + 3);
    boss.flyPoints = {{HeroX() + 3, 4, 0}};
    c.setUp(boss);
    c.start(boss);
    StepSeconds(3.5f);
    EXPECT_FALSE(boss.isDoingOtherAttacking());
    EXPECT_NE(log.Dump().find(c.warning), std::string::npos) << log.Dump();
    sd::Destroy(&boss.gameObject());
    Step();
  }
}

TEST_F(BossFight, ASuperEnemyShowsItsHealthOnASmallBarAndLeavesTheScreenBarAlone) {
  WriteFile("HealthBar.json", kHealthBarJson);
  StartLevel();
  hazards::BossHealthbar& screenBar = MakeBar();
  Step();
  BOSS_1& boss = MakeBoss(HeroX() + 3);
  boss.bossType = BOSS_1::BOSSTYPE::SUPER_ENEMY;
  boss.health = boss.currentHealth = 200;
  boss.Play();
  auto bars = sd::FindObjectsOfType<platformer::HealthBarEnemyNew>(true);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_NEAR(bars[0]->transform().position().y, boss.transform().position().y + 1.5f, 1e-3f);
  boss.TakeDamage(50, {}, nullptr, {});
  EXPECT_FLOAT_EQ(bars[0]->value(), 0.75f);
  EXPECT_EQ(screenBar.gameObject().GetComponent<sd::CanvasGroup>()->alpha, 0);
}

}  // namespace
}  // namespace platformertest
