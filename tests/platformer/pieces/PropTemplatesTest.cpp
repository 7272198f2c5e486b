// The props' game templates: each builds with its piece, and a block built from its template
// gives its coin above itself when the character bumps it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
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

// Loads the props' game templates from the built assets and tries them in a running play scene.
// One way in is Build, which loads a template by name and places it directly. The other is a small
// map written by the test, which places the same props through their Tiled templates and is then
// loaded like any other resource. Both depend on the search roots set in the constructor, and each
// test starts the level before it builds anything into it.
class PropTemplatesTest : public platformertest::PlaySceneTest {
 protected:
  PropTemplatesTest() { sd::Resources::SetSearchRoots({tempDir(), game::BuiltAssetDir()}); }

  // A failed load is recorded as a failure and gives null instead of ending the test, so callers
  // must cope with null: Has answers false for it, and the bump test asserts.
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

// The renderer alone is not enough: its sprite must be set too, so a template whose picture did
// not load fails here.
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
  // At x 0, straight over the character, so that a jump on the spot meets it from below.
  sd::SceneObject* block = Build("block", {0, 2.1f, 0});
  ASSERT_NE(block, nullptr);
  Step();
  keys().TapKey("space");
  // The template starts with 3 hits, so 2 left means exactly one bump. Stopping on that frame
  // leaves no time for a second one.
  ASSERT_TRUE(
      StepUntil([&] { return block->GetComponent<platformer::Block>()->currentHitLeft == 2; }, 60));
  int coins = 0;
  for (auto* t : sd::FindObjectsOfType<sd::Transform>())
    if (t->gameObject().name == "Coin" && t->position().y > 2.5f) ++coins;
  EXPECT_EQ(coins, 1);
}

// A map placing each prop from its Tiled template, as a designer would, builds every piece with
// the template's tuned values.
TEST_F(PropTemplatesTest, MapPlacingThePropTemplatesBuildsThem) {
  const std::filesystem::path shipped =
      std::filesystem::path(game::BuiltAssetDir()) / "resources/LevelMap";
  // Keeps the path relative to the map folder, so the references inside the copied files still
  // resolve. A file that cannot be read is copied as empty text and shows up only when the map
  // loads.
  auto copy = [&](const std::string& file) {
    std::ifstream in(shipped / file);
    std::stringstream text;
    text << in.rdbuf();
    WriteFile("resources/LevelMap/" + file, text.str());
  };
  copy("objects.tsj");
  std::string objects;
  int id = 1;
  for (const char* name : {"block", "treasure_block", "pressure_switch", "crate", "vase"}) {
    copy(std::string("templates/prop_") + name + ".tj");
    // Ids start at 1, so each entry but the first gets a comma before it. The props stand 128
    // pixels apart, from x 128 for the block to x 640 for the vase, inside the 1024-pixel map.
    objects += std::string(id > 1 ? "," : "") + R"({"id": )" + std::to_string(id) +
               R"(, "template": "templates/prop_)" + name + R"(.tj", "x": )" +
               std::to_string(64 * (id * 2)) + R"(, "y": 128})";
    ++id;
  }
  WriteFile("resources/LevelMap/props.tmj",
            R"({"type": "map", "orientation": "orthogonal", "width": 16, "height": 4,
      "tilewidth": 64, "tileheight": 64, "tilesets": [{"firstgid": 1, "source": "objects.tsj"}],
      "layers": [{"type": "objectgroup", "name": "Objects", "objects": [)" +
                objects + "]}]}");
  StartLevel();
  std::string error;
  auto map = sd::Resources::Load<sd::ObjectTemplate>("resources/LevelMap/props", error);
  ASSERT_TRUE(map) << error;
  ASSERT_NE(sd::InstantiateTemplate(*map), nullptr);
  Step();
  auto* block = sd::FindObjectOfType<platformer::Block>();
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->blockTyle, platformer::Block::BlockTyle::Rocky);
  EXPECT_EQ(block->currentHitLeft, 3);
  EXPECT_NE(sd::FindObjectOfType<platformer::BrokenTreasure>(), nullptr);
  EXPECT_NE(sd::FindObjectOfType<platformer::PressureSwitchEvent>(), nullptr);
  EXPECT_NE(sd::FindObjectOfType<platformer::SimpleGravityObject>(), nullptr);
  ASSERT_NE(sd::FindObjectOfType<platformer::SmartDamageObject>(), nullptr);
  EXPECT_EQ(sd::FindObjectOfType<platformer::SmartDamageObject>()->currentHealth, 50);
}

}  // namespace
