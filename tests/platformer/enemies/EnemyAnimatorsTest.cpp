// The enemies' shipped animators: each attack shows its wind-up for 0.3 s at least before the
// animation event that makes it hurt, and every clip hands back to the idle pose (a hurt or
// attack clip that never ends would leave the enemy frozen in it).
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "render/RenderTestSupport.h"

namespace sd {
namespace {

constexpr float kStep = 1.0f / 60;

// Records when the attack events arrive, in frames since the attack was ordered.
class EnemyBlowRecorder : public Behaviour {
 public:
  int frame = 0;
  int blowAt = -1;
  std::string blow;
  void Melee() { Record("AnimMeleeAttackStart"); }
  void Shoot() { Record("AnimShoot"); }
  static void Describe(TypeInfo<EnemyBlowRecorder>& t) {
    t.Method("AnimMeleeAttackStart", &EnemyBlowRecorder::Melee);
    t.Method("AnimShoot", &EnemyBlowRecorder::Shoot);
  }

 private:
  void Record(const char* name) {
    if (blowAt < 0) blowAt = frame, blow = name;
  }
};

class EnemyAnimatorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::UseProjectAssets();
    TypeRegistry::Instance().Register<EnemyBlowRecorder>("EnemyContentTest.BlowRecorder");
  }
  Animator* Make(const std::string& kind) {
    SceneObject& o = engine.CreateObject(kind);
    o.AddComponent<SpriteRenderer>();
    recorder = &o.AddComponent<EnemyBlowRecorder>();
    auto* animator = &o.AddComponent<Animator>();
    std::string error;
    animator->controller = Resources::Load<AnimatorController>("animators/enemy_" + kind, error);
    EXPECT_TRUE(animator->controller) << error;
    return animator->controller ? animator : nullptr;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine.Frame(kStep);
      ++recorder->frame;
    }
  }
  Engine engine;
  EnemyBlowRecorder* recorder = nullptr;
};

TEST_F(EnemyAnimatorsTest, AttacksWindUpBeforeTheBlowAndEndInIdle) {
  struct Case {
    const char* kind;
    const char* trigger;
    const char* event;
  };
  const Case cases[] = {
      {"walker", "melee", "AnimMeleeAttackStart"},
      {"charger", "melee", "AnimMeleeAttackStart"},
      {"thrower", "shoot", "AnimShoot"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Animator* animator = Make(c.kind);
    ASSERT_NE(animator, nullptr);
    Frames(5);
    animator->SetTrigger(c.trigger);
    recorder->frame = 0;
    Frames(18);  // 0.3 s: still winding up
    EXPECT_EQ(recorder->blowAt, -1);
    const std::string windUp = animator->GetComponent<SpriteRenderer>()->sprite->name;
    EXPECT_NE(windUp.find("/telegraph_"), std::string::npos) << windUp;
    Frames(60);
    EXPECT_EQ(recorder->blow, c.event);
    EXPECT_TRUE(animator->IsCurrentState("Idle")) << animator->GetCurrentStateName();
  }
}

TEST_F(EnemyAnimatorsTest, HurtReturnsToIdleAndDeathStays) {
  for (const char* kind : {"walker", "charger", "thrower", "bomber"}) {
    SCOPED_TRACE(kind);
    Animator* animator = Make(kind);
    ASSERT_NE(animator, nullptr);
    animator->SetFloat("speed", 3);
    Frames(2);
    EXPECT_TRUE(animator->IsCurrentState("Walk"));
    animator->SetTrigger("hit");
    Frames(2);
    EXPECT_TRUE(animator->IsCurrentState("Hurt"));
    animator->SetFloat("speed", 0);
    Frames(40);
    EXPECT_TRUE(animator->IsCurrentState("Idle")) << animator->GetCurrentStateName();
    animator->SetTrigger("die");
    Frames(120);
    EXPECT_TRUE(animator->IsCurrentState("Die")) << animator->GetCurrentStateName();
  }
}

// The charger's run and the bomber's fuse: the poses their components ask for by name.
TEST_F(EnemyAnimatorsTest, ChargerRunsAndBomberFlashesItsFuse) {
  Animator* charger = Make("charger");
  ASSERT_NE(charger, nullptr);
  charger->SetFloat("speed", 6);
  charger->SetBool("isRunning", true);
  Frames(3);
  EXPECT_TRUE(charger->IsCurrentState("Run")) << charger->GetCurrentStateName();
  charger->SetBool("isRunning", false);
  Frames(3);
  EXPECT_TRUE(charger->IsCurrentState("Walk")) << charger->GetCurrentStateName();

  Animator* bomber = Make("bomber");
  ASSERT_NE(bomber, nullptr);
  bomber->SetTrigger("bomberBlinking");
  Frames(60);  // the fuse burns as long as the bomb's delay; the flashing must not stop
  EXPECT_TRUE(bomber->IsCurrentState("Blink")) << bomber->GetCurrentStateName();
}

}  // namespace
}  // namespace sd
