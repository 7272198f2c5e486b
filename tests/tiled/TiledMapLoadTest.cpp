// Tiled maps as loadable content: a .tmj resource path instantiates like an object template,
// tile layers become tile maps and merged colliders, object layers place templates with their
// properties as field overrides; broken maps fail with one line. Also maps the editor wrote.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/BuildPaths.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/data/ObjectTemplate.h"
#include "platform/data/TemplateTree.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ChainCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/RegisterPhysicsComponents.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/render/TileMap.h"
#include "platform/tiled/RegisterTiledLoaders.h"
#include "platform/tiled/TiledMapParser.h"
#include "support/SceneTest.h"
#include "support/TestPaths.h"
#include "tiled/TiledTestFolder.h"

namespace {

using nlohmann::json;

// Loads small Tiled maps and checks what comes out: the template tree, the live scene objects, and
// the error line when a map is broken. TestCrate and TestZone supply fields for object properties
// to override. The fixture registers the types and writes the templates before a test body runs,
// because the maps name both. Tests usually take the JSON from Map(), change a part of it and load
// it through LoadMap or a scene. The tests on the derived fixture work on files converted by the
// editor and are skipped without it.
class TestCrate : public sd::Behaviour {
 public:
  // PhysicsBody has a mass too, so the tests can tell which component a plain "mass" property
  // reached.
  float mass = 0;
  std::string skin;
  static void Describe(sd::TypeInfo<TestCrate>& t) {
    t.Field("mass", &TestCrate::mass).Field("skin", &TestCrate::skin);
  }
};

// Its fields cover the bool, color, string, int and object property types. Map() leaves icon
// unset; the test of the editor's own map checks it.
class TestZone : public sd::Behaviour {
 public:
  bool armed = false;
  sd::Color tint;
  std::string icon, label;
  int count = 0;
  sd::Ref<sd::Transform> target;
  // Map properties are matched against these strings. Renaming one leaves the property in Map()
  // without a field, and that fails the load.
  static void Describe(sd::TypeInfo<TestZone>& t) {
    t.Field("armed", &TestZone::armed)
        .Field("tint", &TestZone::tint)
        .Field("icon", &TestZone::icon)
        .Field("label", &TestZone::label)
        .Field("count", &TestZone::count)
        .Field("target", &TestZone::target);
  }
};

class TiledMapLoadTest : public sdtest::SceneTest {
 protected:
  // GoogleTest builds a new fixture for each test while the registry is one shared instance, so
  // types are registered only when missing. One name, such as "TileMap", stands for its whole
  // group.
  TiledMapLoadTest() {
    auto& reg = sd::TypeRegistry::Instance();
    if (!reg.Find("TileMap")) sd::RegisterRenderComponents();
    if (!reg.Find("ChainCollider")) sd::RegisterPhysicsComponents();
    if (!reg.Find("TestCrate")) reg.Register<TestCrate>("TestCrate");
    if (!reg.Find("TestZone")) reg.Register<TestZone>("TestZone");
    sd::RegisterTiledLoaders();
    // Map() asks for this layer by name, and the scene test expects number 12 on the live object.
    sd::Layers::SetName(12, "Foreground");
    sd::Layers::AddTag("Through");
    // The gravityScale of 3 differs from the 0.5 that Map() sets, so a lost override would show.
    WriteFile("templates/crate.json", R"({"name": "Crate", "components": [
      {"type": "TestCrate"}, {"type": "PhysicsBody", "gravityScale": 3}]})");
    WriteFile("templates/zone.json", R"({"name": "Zone", "components": [{"type": "TestZone"}]})");
    WriteFile("templates/player.json", R"({"name": "Player"})");
  }

  // A 4x3 map of 16-pixel tiles, 8 pixels to the unit, with an embedded 2x2 atlas tileset:
  // tile 0 solid, tile 1 with a half-height collision box at its bottom.
  static json Map() {
    // The high bits of a tile number are flip flags; the rest minus firstgid is the tile, and 0 is
    // an empty cell. So 2147483650 is 0x80000002, tile 1 mirrored sideways, and 3221225474 is
    // 0xC0000002, tile 1 mirrored both ways. Data rows run from the top down, so the first row
    // becomes cell row 2. The crate names its template under "class" and the others under "type",
    // which exercises both spellings.
    return json::parse(R"({
      "type": "map", "orientation": "orthogonal", "width": 4, "height": 3,
      "tilewidth": 16, "tileheight": 16,
      "properties": [{"name": "pixelsPerUnit", "type": "int", "value": 8}],
      "tilesets": [{"firstgid": 1, "name": "terrain", "tilewidth": 16, "tileheight": 16,
        "tilecount": 4, "columns": 2, "image": "../sprites/terrain.png",
        "imagewidth": 32, "imageheight": 32, "tiles": [
          {"id": 0, "properties": [{"name": "solid", "type": "bool", "value": true}]},
          {"id": 1, "objectgroup": {"objects": [
            {"id": 1, "x": 0, "y": 8, "width": 16, "height": 8}]}}]}],
      "layers": [
        {"type": "tilelayer", "name": "Ground", "width": 4, "height": 3,
         "properties": [{"name": "layer", "type": "string", "value": "Foreground"},
                        {"name": "tag", "type": "string", "value": "Through"},
                        {"name": "friction", "type": "float", "value": 0.1},
                        {"name": "TileMap.sortingOrder", "type": "int", "value": 5}],
         "data": [0, 0, 0, 2147483650,
                  1, 0, 0, 0,
                  1, 1, 1, 3221225474]},
        {"type": "objectgroup", "name": "Things", "offsetx": 8, "objects": [
          {"id": 1, "name": "Start", "type": "templates/player", "point": true, "x": 16, "y": 40},
          {"id": 2, "class": "templates/crate", "x": 16, "y": 0, "width": 16, "height": 16,
           "rotation": 90, "properties": [
             {"name": "mass", "type": "float", "value": 4},
             {"name": "PhysicsBody.gravityScale", "type": "float", "value": 0.5},
             {"name": "skin", "type": "file", "value": "../sprites/crate.png"}]},
          {"id": 3, "type": "templates/zone", "x": 0, "y": 0, "width": 32, "height": 16,
           "properties": [
             {"name": "armed", "type": "bool", "value": true},
             {"name": "tint", "type": "color", "value": "#80ff0000"},
             {"name": "count", "type": "int", "value": -3},
             {"name": "label", "type": "string", "value": "hi"},
             {"name": "target", "type": "object", "value": 1},
             {"name": "tag", "type": "string", "value": "Through"}]},
          {"id": 4, "name": "Waypoint", "x": 8, "y": 8, "point": true}]}]})");
  }

  // Each call writes the same path, so the cache is emptied before loading; otherwise a template
  // kept from an earlier call could be returned for the new text. On failure the result is null
  // and error holds the reason.
  std::shared_ptr<sd::ObjectTemplate> LoadMap(const json& map, std::string& error) {
    WriteFile("levels/a.tmj", map.dump());
    sd::Resources::ClearCache();
    return sd::Resources::Load<sd::ObjectTemplate>("levels/a", error);
  }

  // Compares x and y only: z is set to 0 whatever the array holds. The array needs at least two
  // numbers.
  static sd::Vec3 Pos(const json& p) { return {p[0].get<float>(), p[1].get<float>(), 0}; }
};

TEST_F(TiledMapLoadTest, MapBecomesOneObjectEntry) {
  std::string error;
  auto tmpl = LoadMap(Map(), error);
  ASSERT_TRUE(tmpl) << error;
  // The references below point into the template's tree, so tmpl has to outlive them. Indexing a
  // const json with a missing key or position is undefined, which is why the number of children is
  // asserted before they are used.
  const json& root = tmpl->tree().root;
  EXPECT_EQ(root["name"], "a");
  ASSERT_EQ(root["children"].size(), 2u);
  const json& ground = root["children"][0];
  EXPECT_EQ(ground["layer"], "Foreground");
  EXPECT_EQ(ground["tag"], "Through");
  const json& tm = ground["components"][0];
  EXPECT_EQ(tm["type"], "TileMap");
  // The map in levels/ says "../sprites/terrain.png"; the tree holds the path from the asset root,
  // without the extension.
  EXPECT_EQ(tm["tileset"], "sprites/terrain");
  EXPECT_EQ(tm["tileSize"], json::array({2.0, 2.0}));  // 16 pixels at 8 per unit
  // The map calls this "TileMap.sortingOrder": the prefix picks the component and only the field
  // name is stored.
  EXPECT_EQ(tm["sortingOrder"], 5);
  // Cells from the bottom row up: x, y, sprite index, flags.
  EXPECT_EQ(ground["components"][1]["cells"],
            json::array({3, 2, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 1, 3}));

  const json& things = root["children"][1];
  EXPECT_EQ(Pos(things["position"]), (sd::Vec3{1, 0, 0}));  // offsetx 8 pixels
  const json& start = things["children"][0];
  EXPECT_EQ(start["template"], "templates/player");
  EXPECT_EQ(start["id"], "object1");
  EXPECT_EQ(Pos(start["position"]), (sd::Vec3{2, 1, 0}));  // (16, 40) px, 48 px tall map
  const json& crate = things["children"][1];
  EXPECT_EQ(crate["template"], "templates/crate");
  // Turned 90 degrees clockwise around its top-left corner: the centre is left of it.
  EXPECT_NEAR(crate["position"][0].get<float>(), 1, 1e-5);
  // The centre starts at (8, 8) pixels from the corner (16, 0). The clockwise turn moves it to
  // (-8, 8) from that corner, which is (8, 8) on the map: x = 8 / 8 = 1 and y = (48 - 8) / 8 = 5.
  EXPECT_NEAR(crate["position"][1].get<float>(), 5, 1e-5);
  // Tiled counts clockwise turns as positive and the scene counts them as negative, so the sign
  // changes.
  EXPECT_EQ(crate["rotation"], -90.0);
  // Only overridden fields are listed, grouped by component. The plain names mass and skin go to
  // TestCrate, the prefixed one to PhysicsBody.
  EXPECT_EQ(crate["components"], json::parse(R"([{"type": "TestCrate", "mass": 4.0,
    "skin": "sprites/crate"}, {"type": "PhysicsBody", "gravityScale": 0.5}])"));
  const json& zone = things["children"][2];
  EXPECT_EQ(zone["tag"], "Through");
  // Tiled writes a colour as #AARRGGBB and the scene data as #RRGGBBAA, so the alpha byte 80 moves
  // from the front to the back.
  EXPECT_EQ(zone["components"][0]["tint"], "#ff000080");
  // A reference is the target's id behind a "#"; object 1 received the id "object1" above.
  EXPECT_EQ(zone["components"][0]["target"], "#object1");
  EXPECT_EQ(things["children"][3]["name"], "Waypoint");
  EXPECT_FALSE(things["children"][3].contains("template"));
}

// Where a point of a tile's picture ends up (picture space, y down, centre at 0): as Tiled draws
// it (swap axes, then mirror x, then mirror y) and as the tile map draws it (mirror, then a
// quarter turn clockwise on screen).
sd::Vec2 AsTiledDraws(sd::Vec2 p, uint32_t bits) {
  // The swap has to come first. With bits 0xA0000000, (0.3, -0.1) is swapped to (-0.1, 0.3) and
  // mirrored to (0.1, 0.3); mirroring before the swap would give (-0.1, -0.3).
  if (bits & 0x20000000u) p = {p.y, p.x};
  if (bits & 0x80000000u) p.x = -p.x;
  if (bits & 0x40000000u) p.y = -p.y;
  return p;
}
sd::Vec2 AsTileMapDraws(sd::Vec2 p, const sd::TileMap::Tile& t) {
  if (t.flipX) p.x = -p.x;
  if (t.flipY) p.y = -p.y;
  // Tiled's bits and these flags do not correspond one to one. The quarter turn alone takes (0.3,
  // -0.1) to (0.1, 0.3), which Tiled needs a swap and a mirror for, while a bare swap in Tiled is
  // flipY plus the turn here.
  if (t.rotate90) p = {-p.y, p.x};
  return p;
}

// Every combination of Tiled's flip bits looks the same drawn by the tile map.
TEST_F(TiledMapLoadTest, FlipsAndTurnsMatchTheEditor) {
  for (uint32_t n = 0; n < 8; ++n) {
    uint32_t bits =
        (n & 1 ? 0x80000000u : 0) | (n & 2 ? 0x40000000u : 0) | (n & 4 ? 0x20000000u : 0);
    json map = Map();
    // Number 4 is tile index 3, which has neither the solid property nor a collision box. The
    // first entry is column 0 of the top row, hence cell (0, 2) below.
    map["layers"][0]["data"] = {bits | 4u, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::string error;
    auto tmpl = LoadMap(map, error);
    ASSERT_TRUE(tmpl) << error;
    auto* obj = sd::InstantiateTemplate(*tmpl);
    ASSERT_NE(obj, nullptr);
    auto* layer = obj->transform().Find("Ground");
    ASSERT_NE(layer, nullptr);
    auto tile = layer->gameObject().GetComponent<sd::TileMap>()->GetTile(0, 2);
    EXPECT_EQ(tile.index, 3);
    // Neither point lies on an axis or a diagonal, so the eight orientations send it to eight
    // different places and a wrong flag always shows. Only swaps and sign changes are applied, so
    // the floats can be compared exactly.
    for (sd::Vec2 p : {sd::Vec2{0.3f, -0.1f}, sd::Vec2{-0.2f, 0.4f}})
      EXPECT_EQ(AsTileMapDraws(p, tile), AsTiledDraws(p, bits)) << std::hex << bits;
    sd::Destroy(obj);
    Step();
  }
}

TEST_F(TiledMapLoadTest, SceneInstantiatesTheMap) {
  WriteFile("levels/a.tmj", Map().dump());
  // Placing the level at x = 10 separates world positions from positions inside the map: cell 1
  // starts at 10 + 2 = 12.
  LoadSceneText(R"({"objects": [{"name": "Level", "template": "levels/a", "position": [10, 0]}]})");
  auto* level = sd::Find("Level");
  ASSERT_NE(level, nullptr) << log().Dump();
  auto* ground = level->transform().Find("Ground");
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->gameObject().layer, 12);
  EXPECT_EQ(ground->gameObject().tag, "Through");
  auto* tm = ground->gameObject().GetComponent<sd::TileMap>();
  ASSERT_NE(tm, nullptr);
  EXPECT_EQ(tm->GetTile(1, 0).index, 0);
  EXPECT_EQ(tm->GetTile(3, 2).index, 1);
  EXPECT_TRUE(tm->GetTile(3, 2).flipX);
  EXPECT_FALSE(tm->HasTile(1, 1));
  EXPECT_EQ(tm->CellToWorld(1, 0), (sd::Vec2{12, 0}));  // bottom-left of the map at the origin

  // Solid tiles: one loop around the L of four cells, wound with the solid side on its left.
  std::vector<sd::ChainCollider*> chains;
  ground->gameObject().GetComponents(chains);
  // The solid tiles fill cells (0, 0), (1, 0), (2, 0) and (0, 1), each 2 units wide. Shared edges
  // and corners along straight runs disappear, which leaves six points. They are relative to the
  // layer, so the level's x of 10 is not in them.
  ASSERT_EQ(chains.size(), 1u);
  EXPECT_EQ(chains[0]->points(),
            (std::vector<sd::Vec2>{{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 4}, {0, 4}}));
  EXPECT_TRUE(chains[0]->loop());
  EXPECT_FLOAT_EQ(chains[0]->friction(), 0.1f);
  // The half-height tile keeps its own box: in the lower half of its cell, or the upper half
  // where it is flipped vertically (0xC0000000).
  std::vector<sd::BoxCollider*> boxes;
  ground->gameObject().GetComponents(boxes);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0]->size(), (sd::Vec2{2, 1}));
  // The cell spans x 6 to 8 and y 4 to 6, and its lower half has its centre at (7, 4.5). The box
  // is as wide as the tile, so the sideways mirror does not move it.
  EXPECT_EQ(boxes[0]->offset(), (sd::Vec2{7, 4.5f}));  // top-right cell, mirrored sideways
  // This cell spans y 0 to 2. Upright, the box would have its centre at 0.5; the vertical flip
  // takes it to 1.5.
  EXPECT_EQ(boxes[1]->offset(), (sd::Vec2{7, 1.5f}));  // bottom-right cell, upside down
  EXPECT_FLOAT_EQ(boxes[1]->friction(), 0.1f);

  auto* crate = level->transform().Find("Things/Crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_FLOAT_EQ(crate->gameObject().GetComponent<TestCrate>()->mass, 4);
  EXPECT_EQ(crate->gameObject().GetComponent<TestCrate>()->skin, "sprites/crate");
  EXPECT_FLOAT_EQ(crate->gameObject().GetComponent<sd::PhysicsBody>()->gravityScale(), 0.5f);
  // The map's mass of 4 went to TestCrate, so the body stays at 1.
  EXPECT_FLOAT_EQ(crate->gameObject().GetComponent<sd::PhysicsBody>()->mass(), 1);
  EXPECT_NEAR(crate->position().x, 12, 1e-4);  // level 10 + layer offset 1 + its own 1
  auto* zone = level->transform().Find("Things/Zone");
  ASSERT_NE(zone, nullptr);
  auto* z = zone->gameObject().GetComponent<TestZone>();
  EXPECT_TRUE(z->armed);
  EXPECT_EQ(z->count, -3);
  EXPECT_EQ(z->label, "hi");
  EXPECT_NEAR(z->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(z->tint.r, 1);
  ASSERT_NE(z->target.get(), nullptr);
  // The template is called Player; the name given to the object in the map replaces it.
  EXPECT_EQ(z->target->gameObject().name, "Start");
}

// A clone of a loaded level keeps its tiles: they live in data, not only in the tile map.
TEST_F(TiledMapLoadTest, ClonesKeepTheirTiles) {
  std::string error;
  auto tmpl = LoadMap(Map(), error);
  ASSERT_TRUE(tmpl) << error;
  auto* obj = sd::InstantiateTemplate(*tmpl);
  ASSERT_NE(obj, nullptr);
  auto& copy = sd::Instantiate(*obj);
  auto* tm = copy.transform().Find("Ground")->gameObject().GetComponent<sd::TileMap>();
  EXPECT_EQ(tm->GetTile(0, 0).index, 0);
  EXPECT_EQ(tm->GetTile(3, 2).index, 1);
}

TEST_F(TiledMapLoadTest, DecorationLayersCanDoWithoutColliders) {
  json map = Map();
  // This replaces all properties of the layer. The friction stays acceptable although no collider
  // is there to take it: the load must not fail over it, nor hand it to the tile map.
  map["layers"][0]["properties"] = {{{"name", "colliders"}, {"type", "bool"}, {"value", false}},
                                    {{"name", "friction"}, {"type", "float"}, {"value", 0.5}}};
  std::string error;
  auto tmpl = LoadMap(map, error);
  ASSERT_TRUE(tmpl) << error;
  const json& components = tmpl->tree().root["children"][0]["components"];
  ASSERT_EQ(components.size(), 2u);  // the tile map and its cells only
  EXPECT_EQ(components[0]["type"], "TileMap");
  EXPECT_FALSE(components[0].contains("friction"));
}

TEST_F(TiledMapLoadTest, CollectionTilesetsAndSeveralTilesetsPerLayer) {
  json map = Map();
  // The ids 0 and 4 leave a gap, so the range of tile numbers cannot come from tilecount: 10 plus
  // 2 tiles would end at 11, yet the tree is number 14.
  map["tilesets"].push_back(json::parse(R"({"firstgid": 10, "name": "deco", "tilewidth": 16,
    "tileheight": 32, "tilecount": 2, "columns": 0, "tiles": [
      {"id": 0, "image": "../sprites/flower.png", "imagewidth": 16, "imageheight": 16},
      {"id": 4, "image": "../sprites/tree.png", "imagewidth": 16, "imageheight": 32}]})"));
  map["layers"][0]["data"] = {14, 10, 0, 0, 0, 0, 0, 0, 1, 1, 0, 14};
  // Pushing onto an explicit array keeps a list of one property a list; a brace list with a single
  // element can be taken for the element itself.
  map["layers"][0]["properties"] = json::array();
  map["layers"][0]["properties"].push_back(
      {{"name", "sortingLayerName"}, {"type", "string"}, {"value", "Back"}});
  std::string error;
  auto tmpl = LoadMap(map, error);
  ASSERT_TRUE(tmpl) << error;
  const json& ground = tmpl->tree().root["children"][0];
  // The layer uses two tilesets, so it gets one child for each, and the layer's sorting property
  // has to reach both.
  ASSERT_EQ(ground["children"].size(), 2u);
  const json& deco = ground["children"][1];
  EXPECT_EQ(deco["name"], "deco");
  EXPECT_EQ(deco["components"][0]["sortingLayerName"], "Back");
  EXPECT_EQ(ground["children"][0]["components"][0]["sortingLayerName"], "Back");
  // Sprites are numbered in the order the data first uses them, not by tile id. Number 14 comes
  // first, so the tree is 0 and the flower is 1.
  EXPECT_EQ(deco["components"][1]["sprites"], json::array({"sprites/tree", "sprites/flower"}));
  EXPECT_EQ(deco["components"][1]["cells"], json::array({0, 2, 0, 0, 1, 2, 1, 0, 3, 0, 0, 0}));
}

TEST_F(TiledMapLoadTest, BrokenMapsFailWithOneLineAndLeaveNothing) {
  struct Case {
    const char* what;
    // Breaks one thing in a fresh copy of Map(), so that the error can only come from that change.
    // The message is matched as a part of the error, not as the whole.
    std::function<void(json&)> change;
    const char* message;
  } cases[] = {
      {"unknown plain property",
       [](json& m) {
         // Positions in the JSON count from 0, so objects[1] is the crate, whose id is the 2 in
         // the message.
         m["layers"][1]["objects"][1]["properties"].push_back(
             {{"name", "speed"}, {"type", "float"}, {"value", 1}});
       },
       "object 2: property \"speed\": no component of template \"templates/crate\" has a "
       "field \"speed\""},
      {"unknown template",
       [](json& m) { m["layers"][1]["objects"][1]["class"] = "templates/gone"; },
       "template \"templates/gone\" not found"},
      {"object reference to nothing",
       [](json& m) { m["layers"][1]["objects"][2]["properties"][4]["value"] = 77; },
       "property \"target\" names object 77, which the map does not have"},
      {"bad tile id", [](json& m) { m["layers"][0]["data"][0] = 9; },
       "layer \"Ground\": tile id 9 at column 0, row 0 is in no tileset"},
      {"bad scale", [](json& m) { m["properties"][0]["value"] = 0; },
       "\"pixelsPerUnit\" must be a number above 0"},
      {"scale too fine",
       [](json& m) {
         // The value 1e-30 is above 0 and so passes the rule of the case before; only the range
         // limit can refuse it.
         m["properties"][0]["type"] = "float";
         m["properties"][0]["value"] = 1e-30;
       },
       "\"pixelsPerUnit\" must be 1 to 100000 map pixels in a world unit"},
      {"scale too coarse",
       [](json& m) {
         m["properties"][0]["type"] = "float";
         m["properties"][0]["value"] = 1e6;
       },
       "\"pixelsPerUnit\" must be 1 to 100000 map pixels in a world unit"},
      {"unknown field on a known type",
       [](json& m) {
         // The prefix names a component the crate does have, so the field lookup itself has to
         // fail here, unlike the plain name in the first case.
         m["layers"][1]["objects"][1]["properties"].push_back(
             {{"name", "TestCrate.nothing"}, {"type", "int"}, {"value", 1}});
       },
       "unknown field"},
      {"layer property nothing on a layer has",
       [](json& m) {
         m["layers"][0]["properties"].push_back(
             {{"name", "speeed"}, {"type", "float"}, {"value", 1}});
       },
       "layer \"Ground\": property \"speeed\": no component of this object has a field"},
      {"spacing", [](json& m) { m["tilesets"][0]["spacing"] = 2; }, "margin or spacing"},
  };
  for (const auto& c : cases) {
    json map = Map();
    c.change(map);
    // Goes through a scene instead of LoadMap, because the error has to survive the scene load and
    // leave no object behind.
    WriteFile("levels/a.tmj", map.dump());
    sd::Resources::ClearCache();
    log().Clear();
    std::string err =
        TryLoadSceneText(R"({"objects": [{"name": "Level", "template": "levels/a"}]})");
    EXPECT_NE(err.find("levels/a.tmj"), std::string::npos) << c.what << ": " << err;
    EXPECT_NE(err.find(c.message), std::string::npos) << c.what << ": " << err;
    EXPECT_EQ(err.find('\n'), std::string::npos) << c.what << ": " << err;
    EXPECT_EQ(sd::Find("Level"), nullptr) << c.what;
    // The crate comes before the zone in the map. If objects were built while the map was still
    // being checked, the zone's bad reference would leave a Crate in the scene.
    EXPECT_EQ(sd::Find("Crate"), nullptr) << c.what;
  }
}

TEST_F(TiledMapLoadTest, AMapThatPlacesItselfFails) {
  json map = Map();
  // The crate now names the map being loaded. Without a check, reading its template would lead
  // back to the same file again and again.
  map["layers"][1]["objects"][1]["class"] = "levels/a";
  std::string error;
  EXPECT_FALSE(LoadMap(map, error));
  EXPECT_NE(error.find("places itself"), std::string::npos) << error;
}

TEST_F(TiledMapLoadTest, JsonTemplatesStillLoad) {
  std::string error;
  auto tmpl = sd::Resources::Load<sd::ObjectTemplate>("templates/crate", error);
  ASSERT_TRUE(tmpl) << error;
  EXPECT_EQ(tmpl->tree().root["name"], "Crate");
  WriteFile("levels/a.tmj", Map().dump());
  // A path may carry its extension, and the root is still named after the bare file name. LoadMap
  // covers the form without one.
  auto byFullName = sd::Resources::Load<sd::ObjectTemplate>("levels/a.tmj", error);
  ASSERT_TRUE(byFullName) << error;
  EXPECT_EQ(byFullName->tree().root["name"], "a");
  EXPECT_FALSE(sd::Resources::Load<sd::ObjectTemplate>("templates/none", error));
  EXPECT_NE(error.find("templates/none"), std::string::npos);
}

// The fixture level.tmx, converted by the editor, loads as a level; and what we ship opens in
// the editor again.
class TiledEditorMapTest : public TiledMapLoadTest {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so the tests below can call the
    // editor without looking for it first.
    if (sdtest::TiledTestFolder::EditorBinary().empty()) GTEST_SKIP() << "tiled is not installed";
  }
};

TEST_F(TiledEditorMapTest, MapWrittenByTheEditorLoads) {
  // The export is written beside its source, so working on a copy keeps the test data folder
  // unchanged. It also puts level.tmj in the folder that resources are loaded from.
  std::filesystem::copy(
      std::filesystem::path(sdtest::TestDataDir()) / "tiled", tempDir(),
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  std::string output;
  ASSERT_TRUE(sdtest::TiledTestFolder::EditorExport("json", tempDir() / "level.tmx",
                                                    tempDir() / "level.tmj", output))
      << output;
  LoadSceneText(R"({"objects": [{"name": "Level", "template": "level"}]})");
  auto* level = sd::Find("Level");
  ASSERT_NE(level, nullptr) << log().Dump();
  auto* ground = level->transform().Find("Ground");
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->gameObject().layer, 12);
  auto* tm = ground->gameObject().GetComponent<sd::TileMap>();
  ASSERT_NE(tm, nullptr);
  EXPECT_EQ(tm->tileset, "terrain");
  EXPECT_EQ(tm->GetTile(0, 0).index, 0);
  EXPECT_EQ(tm->GetTile(4, 2).index, 1);
  EXPECT_TRUE(tm->GetTile(4, 2).flipX);
  std::vector<sd::ChainCollider*> chains;
  ground->gameObject().GetComponents(chains);
  // The floor, the blocks on it and the block on those: one loop of ten corners.
  ASSERT_EQ(chains.size(), 1u);
  EXPECT_EQ(chains[0]->points(),
            (std::vector<sd::Vec2>{
                {0, 0}, {6, 0}, {6, 2}, {5, 2}, {5, 3}, {4, 3}, {4, 1}, {2, 1}, {2, 2}, {0, 2}}));
  auto* platforms = level->transform().Find("Platforms");
  ASSERT_NE(platforms, nullptr);
  EXPECT_EQ(platforms->gameObject().tag, "Through");
  // A turned tile in the editor's file arrives as Tiled's flip bits, so this checks their
  // conversion on real editor output.
  EXPECT_TRUE(platforms->gameObject().GetComponent<sd::TileMap>()->GetTile(5, 0).rotate90);

  auto* crate = level->transform().Find("Actors/Spawns/Crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_FLOAT_EQ(crate->gameObject().GetComponent<TestCrate>()->mass, 4);
  EXPECT_EQ(crate->gameObject().GetComponent<TestCrate>()->skin, "terrain");
  EXPECT_FLOAT_EQ(crate->gameObject().GetComponent<sd::PhysicsBody>()->gravityScale(), 1);
  // Centre (56, 40) px of a 64 px tall map at 16 px per unit, plus the group's offset (8, -4).
  EXPECT_EQ(crate->position(), (sd::Vec3{4, 1.75f, 0}));
  auto* zone = level->transform().Find("Actors/Spawns/Zone");
  ASSERT_NE(zone, nullptr);
  auto* z = zone->gameObject().GetComponent<TestZone>();
  EXPECT_EQ(z->icon, "terrain");
  EXPECT_EQ(z->target->gameObject().name, "Start");
}

TEST_F(TiledEditorMapTest, EveryShippedMapOpensInTheEditor) {
  std::filesystem::copy(
      std::filesystem::path(sdtest::TestDataDir()) / "tiled", tempDir(),
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  std::string output;
  ASSERT_TRUE(sdtest::TiledTestFolder::EditorExport("json", tempDir() / "level.tmx",
                                                    tempDir() / "level.tmj", output))
      << output;
  // Each map with the asset folder it belongs to.
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> maps{
      {tempDir() / "level.tmj", tempDir()}};
  // With an error_code the iterator does not throw. If the asset folder cannot be opened, the loop
  // ends at once and the list holds just the converted fixture map.
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(game::BuiltAssetDir(), ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->path().extension() == ".tmj") maps.push_back({it->path(), game::BuiltAssetDir()});
  // Each map travels with its own root because the resolver below is built on that folder; the
  // fixture map and the shipped maps have different ones.
  for (const auto& [map, root] : maps) {
    // The export goes to the temporary folder, so shipped assets are only read. Maps with the same
    // stem write to the same file, which works because no round uses the output of another.
    auto out = tempDir() / "roundtrip" / (map.stem().string() + ".tmx");
    std::filesystem::create_directories(out.parent_path());
    EXPECT_TRUE(sdtest::TiledTestFolder::EditorExport("tmx", map, out, output))
        << map << ": " << output;
    // And the game reads it.
    sd::TiledFileResolver files(root);
    std::string error;
    // Parses the map itself and not the exported copy. It stops at the parsed result, and nothing
    // is instantiated.
    EXPECT_TRUE(sd::TiledMapParser(files).ParseFile(map, error)) << error;
  }
}

}  // namespace
