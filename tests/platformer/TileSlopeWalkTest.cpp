// A character-sized mover walking over hills built of slope tiles (45 and 26.6 degrees, with solid
// tiles under and beside them), both ways at several speeds, frame by frame: it stays grounded
// on every frame and never meets a wall where one tile meets the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/physics/Physics.h"
#include "platform/tiled/RegisterTiledLoaders.h"
#include "platformer/Controller2D.h"
#include "platformer/PlatformerTestSupport.h"

namespace {

using platformer::Controller2D;

// The shipped tileset's ground and slope tiles (64-px tiles, collision polygons y down):
// '#' solid; '/' and '\' 45 degrees up and down; 'a' 'b' the low and high half of a
// 26.6-degree rise, 'c' 'd' of the fall.
const char* kTileset = R"({"firstgid": 1, "name": "ground", "tilewidth": 64, "tileheight": 64,
  "tilecount": 8, "columns": 8, "image": "ground.png", "imagewidth": 512, "imageheight": 64,
  "tiles": [
    {"id": 0, "properties": [{"name": "solid", "type": "bool", "value": true}]},
    {"id": 1, "objectgroup": {"objects": [{"id": 1, "x": 0, "y": 0,
      "polygon": [{"x": 0, "y": 64}, {"x": 64, "y": 0}, {"x": 64, "y": 64}]}]}},
    {"id": 2, "objectgroup": {"objects": [{"id": 1, "x": 0, "y": 0,
      "polygon": [{"x": 0, "y": 0}, {"x": 64, "y": 64}, {"x": 0, "y": 64}]}]}},
    {"id": 3, "objectgroup": {"objects": [{"id": 1, "x": 0, "y": 0,
      "polygon": [{"x": 0, "y": 64}, {"x": 64, "y": 32}, {"x": 64, "y": 64}]}]}},
    {"id": 4, "objectgroup": {"objects": [{"id": 1, "x": 0, "y": 0,
      "polygon": [{"x": 0, "y": 32}, {"x": 64, "y": 0}, {"x": 64, "y": 64}, {"x": 0, "y": 64}]}]}},
    {"id": 5, "objectgroup": {"objects": [{"id": 1, "x": 0, "y": 0,
      "polygon": [{"x": 0, "y": 0}, {"x": 64, "y": 32}, {"x": 64, "y": 64}, {"x": 0, "y": 64}]}]}},
    {"id": 6, "objectgroup": {"objects": [{"id": 1, "x": 0, "y": 0,
      "polygon": [{"x": 0, "y": 32}, {"x": 64, "y": 64}, {"x": 0, "y": 64}]}]}}]})";

// Rows top to bottom as they look.
const std::vector<std::string> kHills = {
    "..............................",
    "......./###\\........ab##cd....",
    "....../#####\\.....ab######cd..",
    "##############################",
};

int Gid(char c) {
  const std::string tiles = "#/\\abcd";
  const size_t at = tiles.find(c);
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

class TileSlopeWalkTest : public platformertest::PlatformerTest {
 protected:
  TileSlopeWalkTest() { sd::RegisterTiledLoaders(); }

  Controller2D& Load() {
    const int w = static_cast<int>(kHills[0].size()), h = static_cast<int>(kHills.size());
    std::vector<int> data;
    for (const std::string& row : kHills)
      for (char c : row) data.push_back(Gid(c));
    nlohmann::json map = {{"type", "map"},
                          {"orientation", "orthogonal"},
                          {"width", w},
                          {"height", h},
                          {"tilewidth", 64},
                          {"tileheight", 64},
                          {"tilesets", {nlohmann::json::parse(kTileset)}},
                          {"layers", nlohmann::json::array()}};
    map["layers"].push_back(
        {{"type", "tilelayer"},
         {"name", "Ground"},
         {"width", w},
         {"height", h},
         {"data", data},
         {"properties", {{{"name", "layer"}, {"type", "string"}, {"value", "Foreground"}}}}});
    WriteFile("levels/hills.tmj", map.dump());
    // The character's box and mask.
    LoadSceneText(R"({"objects": [{"template": "levels/hills"},
      {"name": "Mover", "position": [1, 1.7], "components": [
        {"type": "BoxCollider", "size": [0.7, 1.3], "isTrigger": true},
        {"type": "Controller2D", "collisionMask": ["Foreground"]}]}]})");
    Step();
    return Find<Controller2D>("Mover");
  }
};

TEST_F(TileSlopeWalkTest, AWalkOverTileSlopesIsGroundedOnEveryFrameAndMeetsNoWall) {
  Controller2D& mover = Load();
  constexpr float dt = 1.0f / 60, gravity = -37.5f;  // the character's defaults
  struct Case {
    float speed;  // units per second; negative walks left
    float from, to;
  } cases[] = {{3, 1, 29}, {-3, 29, 1}, {1.5f, 1, 29}, {-1.5f, 29, 1},
               {6, 1, 29}, {-6, 29, 1}, {4.5f, 1, 29}, {-4.5f, 29, 1}};
  for (const Case& c : cases) {
    mover.transform().SetPosition({c.from, 1.7f, 0});
    sd::Physics::SyncTransforms();
    float vy = 0;
    for (int settle = 0; settle < 30; ++settle) {
      vy += gravity * dt;
      mover.Move({0, vy * dt}, {0, 0});
      if (mover.collisions.below) vy = 0;
    }
    ASSERT_TRUE(mover.collisions.below) << c.speed;
    int airborne = 0, walls = 0, frames = 0;
    float highest = 0;
    std::string first;
    const sd::Vec2 input{c.speed > 0 ? 1.0f : -1.0f, 0};
    while ((c.speed > 0 ? mover.transform().position().x < c.to
                        : mover.transform().position().x > c.to) &&
           frames < 2000) {
      vy += gravity * dt;
      mover.Move({c.speed * dt, vy * dt}, input);
      if (mover.collisions.below || mover.collisions.above) vy = 0;
      ++frames;
      const bool wall = mover.collisions.left || mover.collisions.right;
      if ((!mover.collisions.below || wall) && first.empty())
        first = "frame " + std::to_string(frames) + " at x " +
                std::to_string(mover.transform().position().x) +
                (wall ? " against a wall" : " in the air");
      highest = std::max(highest, mover.transform().position().y - 0.65f);
      airborne += mover.collisions.below ? 0 : 1;
      walls += wall ? 1 : 0;
    }
    EXPECT_LT(frames, 2000) << c.speed;
    EXPECT_EQ(airborne, 0) << "speed " << c.speed << ": first " << first;
    EXPECT_EQ(walls, 0) << "speed " << c.speed << ": first " << first;
    // It went over the hills: up to the plateaus, two tiles above the ground's top at y 1.
    EXPECT_NEAR(highest, 3, 0.05f) << c.speed;
  }
}

}  // namespace
