// Grounded enemies attacking the character through their animations: the attack shows (state
// ATTACK, its animation's wind-up) for at least 0.3 s before the blow's event hurts, and the blow
// costs the character the attack's damage; a minion caller stops checking for attacks while it
// calls and starts again 2 s after the call; a melee weapon shows only on a melee enemy.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/render/Animator.h"
#include "platformer/enemies/EnemyCallMinion.h"
#include "platformer/enemies/EnemyMeleeAttack.h"
#include "platformer/enemies/EnemyRangeAttack.h"
#include "platformer/enemies/EnemySupport.h"
#include "platformer/enemies/SmartEnemyGrounded.h"

namespace platformertest {
namespace {

using platformer::ATTACKTYPE;
using platformer::ENEMYSTATE;
using platformer::SmartEnemyGrounded;

// Each attack clip winds up for four frames (0.4 s at 10 fps) before its event, as the shipped
// enemies' clips do.
const char* kAttackAnimator = R"({
  "parameters": [{"name": "melee", "type": "trigger"}, {"name": "shoot", "type": "trigger"},
                 {"name": "callMinion", "type": "trigger"}],
  "states": [
    {"name": "Walk", "frames": ["a"], "fps": 10},
    {"name": "Melee", "frames": ["a", "a", "a", "a", "a", "a", "a"], "fps": 10, "loop": false,
     "events": [{"time": 0.42, "call": "AnimMeleeAttackStart"}]},
    {"name": "Shoot", "frames": ["a", "a", "a", "a", "a", "a", "a"], "fps": 10, "loop": false,
     "events": [{"time": 0.42, "call": "AnimShoot"}]},
    {"name": "Call", "frames": ["a", "a", "a", "a", "a", "a", "a"], "fps": 10, "loop": false,
     "events": [{"time": 0.42, "call": "AnimCallMinion"}]}],
  "transitions": [
    {"from": "*", "to": "Melee", "conditions": [{"param": "melee"}]},
    {"from": "*", "to": "Shoot", "conditions": [{"param": "shoot"}]},
    {"from": "*", "to": "Call", "conditions": [{"param": "callMinion"}]},
    {"from": "Melee", "to": "Walk", "conditions": [], "exitTime": 1.0},
    {"from": "Shoot", "to": "Walk", "conditions": [], "exitTime": 1.0},
    {"from": "Call", "to": "Walk", "conditions": [], "exitTime": 1.0}]})";

class AttackTimingTest : public EnemyTest {
 protected:
  void SetUp() override {
    WriteFile("animators/enemy_attacks_test.json", kAttackAnimator);
    StartLevel();
    Hero().maxHealth = Hero().Health = 1000;
  }
  float HeroX() { return Hero().transform().position().x; }
  // A grounded enemy dx from the character, facing it, that sees it within 6 units ahead.
  SmartEnemyGrounded& Attacker(float dx, ATTACKTYPE kind) {
    SmartEnemyGrounded& enemy = Spawn<SmartEnemyGrounded>(HeroX() + dx);
    enemy.attackType = kind;
    enemy.patrolLimitLeft = enemy.patrolLimitRight = 0.1f;  // it keeps its place
    auto& detector = enemy.gameObject().AddComponent<platformer::CheckTargetHelper>();
    detector.targetLayer = sd::LayerMask::GetMask({"Player"});
    detector.detectDistance = 6;
    auto& animator = enemy.gameObject().AddComponent<sd::Animator>();
    std::string error;
    animator.controller =
        sd::Resources::Load<sd::AnimatorController>("animators/enemy_attacks_test", error);
    EXPECT_TRUE(animator.controller) << error;
    return enemy;
  }
  struct Timing {
    float attackAt = -1, hurtAt = -1;
    int lost = 0;
  };
  // Runs until the character is first hurt (or the time is up), noting when the enemy's attack
  // first showed (its state ATTACK or its attack clip) and when the hurt came.
  Timing Watch(SmartEnemyGrounded& enemy, float seconds) {
    Timing t;
    const int before = Hero().Health;
    const float start = sd::Time::time();
    while (sd::Time::time() - start < seconds && Hero().Health == before) {
      Step();
      const bool shows = enemy.enemyState == ENEMYSTATE::ATTACK ||
                         !enemy.GetComponent<sd::Animator>()->IsCurrentState("Walk");
      if (t.attackAt < 0 && shows) t.attackAt = sd::Time::time();
    }
    if (Hero().Health != before) t.hurtAt = sd::Time::time();
    t.lost = before - Hero().Health;
    return t;
  }
};

TEST_F(AttackTimingTest, EachAttackShowsForAtLeastAThirdOfASecondBeforeItsBlowHurts) {
  struct Case {
    const char* what;
    ATTACKTYPE kind;
    float dx;
    std::function<void(SmartEnemyGrounded&)> arm;
    int damage;
  } cases[] = {
      {"melee", ATTACKTYPE::MELEE, 1.1f,
       [](SmartEnemyGrounded& e) {
         auto& melee = e.gameObject().AddComponent<platformer::EnemyMeleeAttack>();
         melee.targetPlayer = sd::LayerMask::GetMask({"Player"});
         melee.detectDistance = 1.5f;
         melee.meleeAttackZone = 1;
       },
       20},
      {"range", ATTACKTYPE::RANGE, 2,
       [this](SmartEnemyGrounded& e) {
         auto& gun = e.gameObject().AddComponent<platformer::EnemyRangeAttack>();
         sd::SceneObject& dart = DartTemplate("EnemyDart");
         dart.GetComponent<platformer::SimpleProjectile>()->LayerCollision =
             sd::LayerMask::GetMask({"Player"});
         gun.bullet = &dart;
       },
       30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmartEnemyGrounded& enemy = Attacker(c.dx, c.kind);
    c.arm(enemy);
    enemy.Flip();  // the character is on its left
    Step();
    const Timing t = Watch(enemy, 6);
    ASSERT_GE(t.attackAt, 0) << "never attacked; hurt at " << t.hurtAt << " by " << t.lost;
    ASSERT_GE(t.hurtAt, 0) << "never hurt";
    EXPECT_GE(t.hurtAt - t.attackAt, 0.3f);
    EXPECT_EQ(t.lost, c.damage);
    sd::DestroyImmediate(&enemy.gameObject());
    StepSeconds(1);  // the hurt blink passes
  }
}

TEST_F(AttackTimingTest, ACallerStopsCheckingWhileItCallsAndStartsAgainTwoSecondsLater) {
  SmartEnemyGrounded& enemy = Attacker(4, ATTACKTYPE::CALLMINION);
  auto& caller = enemy.gameObject().AddComponent<platformer::EnemyCallMinion>();
  caller.layerAsGround = sd::LayerMask::GetMask({"Foreground"});
  sd::SceneObject& minion = sd::CreateObject("Minion");
  minion.SetActive(false);
  caller.minion = &minion;
  enemy.Flip();
  Step();
  const float start = sd::Time::time();
  while (enemy.allowCheckAttack && sd::Time::time() - start < 8) Step();
  ASSERT_FALSE(enemy.allowCheckAttack) << "never called";
  EXPECT_EQ(enemy.enemyState, ENEMYSTATE::ATTACK);
  EXPECT_TRUE(caller.listEnemy.empty());  // the call's frame is still to come
  StepSeconds(0.5f);
  ASSERT_EQ(caller.listEnemy.size(), 1u);
  const float calledAt = sd::Time::time();
  const float minionX = caller.listEnemy[0]->transform().position().x;
  EXPECT_LE(minionX, enemy.transform().position().x - 1 + 1e-3f);  // in front, on its left
  while (!enemy.allowCheckAttack && sd::Time::time() - calledAt < 3) Step();
  EXPECT_NEAR(sd::Time::time() - calledAt, 2, 0.1f);
}

TEST_F(AttackTimingTest, TheMeleeWeaponShowsOnlyOnAnEnemyThatStrikes) {
  for (const ATTACKTYPE kind : {ATTACKTYPE::MELEE, ATTACKTYPE::RANGE}) {
    SmartEnemyGrounded& enemy = Attacker(8, kind);
    auto& melee = enemy.gameObject().AddComponent<platformer::EnemyMeleeAttack>();
    enemy.gameObject().AddComponent<platformer::EnemyRangeAttack>();
    sd::SceneObject& weapon = sd::CreateObject("Club", &enemy.transform());
    melee.MeleeObj = &weapon;
    Step();
    EXPECT_EQ(weapon.activeSelf(), kind == ATTACKTYPE::MELEE);
    sd::DestroyImmediate(&enemy.gameObject());
  }
}

}  // namespace
}  // namespace platformertest
