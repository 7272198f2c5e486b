// A map's colliders in the physics world: a body rests on the floor exactly where the tiles are
// drawn, and slides the whole length of forty tiles without losing speed or height.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RegisterPhysicsComponents.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/tiled/RegisterTiledLoaders.h"
#include "support/SceneTest.h"

namespace {

// Builds a small Tiled map in code, loads it through the scene loader and pushes a frictionless
// box along its floor. The fixture registers the component types and map loaders and adds the
// physics system before the test loads its scene. The type registry is one shared instance, so
// render and physics types are registered only when a lookup shows they are missing.
class TiledSeamTest : public sdtest::SceneTest {
 protected:
  TiledSeamTest() {
    auto& reg = sd::TypeRegistry::Instance();
    if (!reg.Find("TileMap")) sd::RegisterRenderComponents();
    if (!reg.Find("ChainCollider")) sd::RegisterPhysicsComponents();
    sd::RegisterTiledLoaders();
    engine().AddSystem(std::make_unique<sd::PhysicsSystem>());
  }
};

TEST_F(TiledSeamTest, BodyRestsOnTheFloorAndSlidesAlongIt) {
  // 40 tiles of floor with a step up at the far end, no friction anywhere.
  nlohmann::json map = {{"type", "map"},
                        {"orientation", "orthogonal"},
                        {"width", 40},
                        {"height", 3},
                        {"tilewidth", 16},
                        {"tileheight", 16},
                        {"tilesets", nlohmann::json::array()},
                        {"layers", nlohmann::json::array()}};
  map["tilesets"].push_back(nlohmann::json::parse(R"({"firstgid": 1, "name": "t",
    "tilewidth": 16, "tileheight": 16, "tilecount": 1, "columns": 1, "image": "t.png",
    "imagewidth": 16, "imageheight": 16,
    "tiles": [{"id": 0, "properties": [{"name": "solid", "type": "bool", "value": true}]}]})"));
  // Cells run row by row from the top, index = row * 40 + column: the floor fills 80 to 119 and
  // the step is 79, right above the last floor tile. The value 1 is firstgid 1 plus tile id 0; 0
  // leaves a cell empty.
  std::vector<int> data(40 * 3, 0);
  for (int x = 0; x < 40; ++x) data[2 * 40 + x] = 1;
  data[1 * 40 + 39] = 1;
  map["layers"].push_back(
      {{"type", "tilelayer"},
       {"name", "Ground"},
       {"width", 40},
       {"height", 3},
       {"data", data},
       {"properties", {{{"name", "friction"}, {"type", "float"}, {"value", 0}}}}});
  WriteFile("levels/floor.tmj", map.dump());
  // One tile is one world unit, so the floor's top is at y = 1. A 0.9 box centred at 1.45 has its
  // underside at 1.45 - 0.45 = 1.0, just touching it.
  LoadSceneText(R"({"objects": [{"template": "levels/floor"},
    {"name": "Slider", "position": [1.5, 1.45], "components": [
      {"type": "PhysicsBody", "freezeRotation": true},
      {"type": "BoxCollider", "size": [0.9, 0.9], "friction": 0}]}]})");
  auto* slider = sd::Find("Slider");
  ASSERT_NE(slider, nullptr);
  auto* body = slider->GetComponent<sd::PhysicsBody>();
  Step(30);  // settle on the floor
  float restY = body->position().y;
  EXPECT_NEAR(restY, 1.45f, 0.05f);
  body->SetVelocity({12, 0});
  float slowest = 12, highest = restY, lowest = restY;
  // Stops at x 37, short of the step that begins at x 39, so running into the step can't spoil the
  // slowest speed.
  for (int i = 0; i < 150 && body->position().x < 37; ++i) {
    Step();
    slowest = std::min(slowest, body->velocity().x);
    highest = std::max(highest, body->position().y);
    lowest = std::min(lowest, body->position().y);
  }
  EXPECT_GT(body->position().x, 30);
  EXPECT_GT(slowest, 11.9f);
  EXPECT_LT(highest - restY, 0.01f);
  EXPECT_LT(restY - lowest, 0.01f);
}

}  // namespace
