// The shipped enemy kinds, built from their templates in the play scene: each notices a character
// standing in front of it and hurts it, and only after its wind-up (the attack clip, or the
// bomb's flashing fuse) has shown for 0.3 s at least.
#include <gtest/gtest.h>

#include <string>

#include "game/BuildPaths.h"
#include "platform/core/Resources.h"
#include "platform/data/ObjectTemplate.h"
#include "platform/physics/Physics.h"
#include "platform/render/Animator.h"
#include "platformer/enemies/EnemySupport.h"
#include "platformer/enemies/SmartEnemyGrounded.h"

namespace platformertest {
namespace {

class EnemyTemplatesTest : public EnemyTest {
 protected:
  EnemyTemplatesTest() { sd::Resources::SetSearchRoots({tempDir(), game::BuiltAssetDir()}); }

  static sd::SceneObject* Build(const std::string& kind, sd::Vec3 at) {
    std::string error;
    auto tmpl =
        sd::Resources::Load<sd::ObjectTemplate>("templates/platformer/enemies/" + kind, error);
    EXPECT_TRUE(tmpl) << error;
    sd::SceneObject* o = tmpl ? sd::InstantiateTemplate(*tmpl, at) : nullptr;
    sd::Physics::SyncTransforms();
    return o;
  }
};

TEST_F(EnemyTemplatesTest, EachKindWindsUpBeforeItHurtsACharacterInFrontOfIt) {
  struct Case {
    const char* kind;
    const char* windUpState;  // the animator state that shows the attack coming
    float characterAhead;     // where the character stands, units in front of the enemy
  };
  const Case cases[] = {
      {"walker", "Melee", 2.5f},
      {"charger", "Melee", 3.5f},
      {"thrower", "Shoot", 4},
      {"bomber", "Blink", 2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    StartLevel();
    Hero().transform().SetPosition({2 + c.characterAhead, 0.66f, 0});
    sd::SceneObject* enemy = Build(c.kind, {2, 0.5f, 0});
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(enemy->GetComponent<platformer::SmartEnemyGrounded>(), nullptr);
    auto* animator = enemy->GetComponent<sd::Animator>();
    ASSERT_NE(animator, nullptr);
    const int health = Hero().Health;
    // The wind-up that counts is the one the blow belongs to: the last one begun before it.
    int windUpFrame = -1, hurtFrame = -1;
    bool windingUp = false;
    for (int frame = 0; frame < 600 && hurtFrame < 0; ++frame) {
      Step();
      const bool now = animator->IsCurrentState(c.windUpState);
      if (now && !windingUp) windUpFrame = frame;
      windingUp = now;
      if (Hero().Health < health) hurtFrame = frame;
    }
    ASSERT_GE(windUpFrame, 0) << "never wound up";
    ASSERT_GE(hurtFrame, 0) << "never hurt the character";
    EXPECT_GE((hurtFrame - windUpFrame) * frameSeconds, 0.3f);
    EXPECT_EQ(Hero().Health, health - 1) << "one heart a blow";
  }
}

}  // namespace
}  // namespace platformertest
