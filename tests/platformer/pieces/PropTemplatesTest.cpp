// The props' game templates: each builds with its piece, and a block built from its template
// gives its coin above itself when the character bumps it.
#include <gtest/gtest.h>

#include <string>

#include "game/BuildPaths.h"
#include "platform/core/Resources.h"
#include "platform/data/ObjectTemplate.h"
#include "platform/physics/Physics.h"
#include "platform/render/SpriteRenderer.h"
#include "platformer/PlaySceneSupport.h"
#include "platformer/pieces/Block.h"
#include "platformer/pieces/BrokenTreasure.h"
#include "platformer/pieces/PressureSwitchEvent.h"
#include "platformer/pieces/SimpleGravityObject.h"
#include "platformer/pieces/SmartDamageObject.h"

namespace {

class PropTemplatesTest : public platformertest::PlaySceneTest {
 protected:
  PropTemplatesTest() { sd::Resources::SetSearchRoots({tempDir(), game::BuiltAssetDir()}); }

  static sd::SceneObject* Build(const std::string& name, sd::Vec3 at) {
    std::string error;
    auto tmpl =
        sd::Resources::Load<sd::ObjectTemplate>("templates/platformer/props/" + name, error);
    EXPECT_TRUE(tmpl) << error;
    sd::SceneObject* o = tmpl ? sd::InstantiateTemplate(*tmpl, at) : nullptr;
    sd::Physics::SyncTransforms();
    return o;
  }
};

template <class T>
bool Has(const sd::SceneObject* o) {
  return o && o->GetComponent<T>() && o->GetComponent<sd::SpriteRenderer>() &&
         o->GetComponent<sd::SpriteRenderer>()->sprite;
}

TEST_F(PropTemplatesTest, EachBuildsWithItsPieceAndPicture) {
  StartLevel();
  EXPECT_TRUE(Has<platformer::Block>(Build("block", {20, 5, 0})));
  EXPECT_TRUE(Has<platformer::BrokenTreasure>(Build("treasure_block", {22, 5, 0})));
  EXPECT_TRUE(Has<platformer::PressureSwitchEvent>(Build("pressure_switch", {24, 5, 0})));
  EXPECT_TRUE(Has<platformer::SimpleGravityObject>(Build("crate", {26, 5, 0})));
  EXPECT_TRUE(Has<platformer::SmartDamageObject>(Build("vase", {28, 5, 0})));
  Step();
}

TEST_F(PropTemplatesTest, BlockFromItsTemplateGivesACoinAboveItWhenBumped) {
  StartLevel();
  sd::SceneObject* block = Build("block", {0, 2.1f, 0});
  ASSERT_NE(block, nullptr);
  Step();
  keys().TapKey("space");
  ASSERT_TRUE(
      StepUntil([&] { return block->GetComponent<platformer::Block>()->currentHitLeft == 2; }, 60));
  int coins = 0;
  for (auto* t : sd::FindObjectsOfType<sd::Transform>())
    if (t->gameObject().name == "Coin" && t->position().y > 2.5f) ++coins;
  EXPECT_EQ(coins, 1);
}

}  // namespace
