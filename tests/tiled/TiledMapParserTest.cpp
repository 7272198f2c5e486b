// Reading Tiled maps: the model a map becomes, flip flags, templates and external tilesets,
// every kind of broken map, and a map the real editor wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/tiled/TiledMapParser.h"
#include "tiled/TiledTestFolder.h"

namespace {

using nlohmann::json;
using sd::TiledGid;

// A 3x2 map with one embedded 2x2 atlas tileset: the base the cases below change.
json BaseMap() {
  // The 32x32 image cut into 16x16 tiles gives 2 columns by 2 rows, so with firstgid 1 the valid
  // tile ids are 1 to 4, and 5 is the first id no tileset owns. Cell data runs row by row: index 5
  // in a map 3 wide is column 2, row 1. The document is returned by value, so a test can edit its
  // own freely.
  return json::parse(R"({
    "type": "map", "orientation": "orthogonal", "infinite": false,
    "width": 3, "height": 2, "tilewidth": 16, "tileheight": 16,
    "tilesets": [{"firstgid": 1, "name": "terrain", "tilewidth": 16, "tileheight": 16,
                  "tilecount": 4, "columns": 2, "image": "terrain.png",
                  "imagewidth": 32, "imageheight": 32}],
    "layers": [{"type": "tilelayer", "name": "Ground", "width": 3, "height": 2,
                "data": [0, 1, 2, 3, 4, 0]}]})");
}

// GoogleTest builds a new fixture object for each test, so side files and error text do not carry
// over from one test to the next through these members.
class TiledMapParserTest : public ::testing::Test {
 protected:
  // Writes the document to a real file and parses that, so relative paths are resolved as they
  // would be on disk. The default path lies one folder below the asset root, which is why the
  // tests reach side files with "../tiles/..." and why a second ".." would leave the root. Side
  // files must be written to the folder before this is called.
  std::optional<sd::TiledMap> Parse(const json& doc, const std::string& path = "levels/a.tmj") {
    auto file = folder.Write(path, doc.dump());
    sd::TiledFileResolver files(folder.root());
    sd::TiledMapParser parser(files);
    // A test may parse twice, first expecting failure and then success; clearing here keeps the
    // first message out of the second result.
    error.clear();
    return parser.ParseFile(file, error);
  }
  // Acts as the asset root for the resolver; expected paths in the tests are relative to it.
  sdtest::TiledTestFolder folder;
  std::string error;
};

// The top four bits are flags and the low 28 are the id: bit 31 is flipX, bit 30 flipY, bit 29
// diagonal and bit 28 hexRotate. For example, 0xA0000001 is 0x80000000 + 0x20000000 + 1, so it
// decodes to id 1 with flipX and diagonal set.
TEST_F(TiledMapParserTest, FlipBitsAreClearedAndKept) {
  struct Case {
    uint32_t raw;
    uint32_t id;
    bool h, v, d, hex;
  } cases[] = {
      {5, 5, false, false, false, false},          {0x80000005u, 5, true, false, false, false},
      {0x40000005u, 5, false, true, false, false}, {0x20000005u, 5, false, false, true, false},
      {0x10000005u, 5, false, false, false, true}, {0xF0000007u, 7, true, true, true, true},
      {0xA0000001u, 1, true, false, true, false},
  };
  for (const auto& c : cases) {
    TiledGid g = TiledGid::Decode(c.raw);
    EXPECT_EQ(g.id, c.id) << std::hex << c.raw;
    EXPECT_EQ(g.flipX, c.h) << std::hex << c.raw;
    EXPECT_EQ(g.flipY, c.v) << std::hex << c.raw;
    EXPECT_EQ(g.diagonal, c.d) << std::hex << c.raw;
    EXPECT_EQ(g.hexRotate, c.hex) << std::hex << c.raw;
  }
}

TEST_F(TiledMapParserTest, FlippedTilesFindTheirTileset) {
  json doc = BaseMap();
  // A plain brace list of numbers becomes a JSON array, here one raw word for each of the six
  // cells. The last one, 0x60000003, is flipY and diagonal on id 3.
  doc["layers"][0]["data"] = {0x80000004u, 0x40000001u, 0xA0000002u, 0, 0, 0x60000003u};
  auto map = Parse(doc);
  ASSERT_TRUE(map) << error;
  const auto& tiles = map->layers[0].tiles;
  EXPECT_EQ(tiles[0].id, 4u);
  EXPECT_TRUE(tiles[0].flipX);
  EXPECT_EQ(tiles[2].id, 2u);
  EXPECT_TRUE(tiles[2].diagonal);
  // The lookup takes the id with its flags already cleared. Id 3 falls in the range 1 to 4 of the
  // only tileset, while the raw word would lie far outside it.
  EXPECT_EQ(map->FindTileset(tiles[5].id)->name, "terrain");
}

// Six cells of 4 bytes make 24 bytes, which base64 turns into exactly 32 characters with no
// padding. The fifth word carries a flip bit, so the test also shows that flags are decoded on
// this path and not only for number lists.
TEST_F(TiledMapParserTest, Base64DataReadsLikeTheList) {
  json doc = BaseMap();
  // 0, 1, 2, 3, 0x80000004, 0 as little-endian 32-bit words.
  doc["layers"][0]["data"] = "AAAAAAEAAAACAAAAAwAAAAQAAIAAAAAA";
  doc["layers"][0]["encoding"] = "base64";
  doc["layers"][0]["compression"] = "";
  auto map = Parse(doc);
  ASSERT_TRUE(map) << error;
  const auto& tiles = map->layers[0].tiles;
  // This has to be an ASSERT: the lines below index the vector, and going on with too few tiles
  // would read past its end.
  ASSERT_EQ(tiles.size(), 6u);
  EXPECT_EQ(tiles[3].id, 3u);
  EXPECT_EQ(tiles[4].id, 4u);
  EXPECT_TRUE(tiles[4].flipX);
}

// The class name may arrive under either key. Where both are present, as in object 3, the expected
// name is the one under "class"; object 4 has neither key and still has to parse.
TEST_F(TiledMapParserTest, ObjectClassComesFromClassOrType) {
  json doc = BaseMap();
  doc["layers"].push_back(json::parse(R"({"type": "objectgroup", "name": "Things", "objects": [
    {"id": 1, "type": "templates/old", "x": 0, "y": 0},
    {"id": 2, "class": "templates/new", "x": 0, "y": 0},
    {"id": 3, "class": "templates/new", "type": "", "x": 0, "y": 0},
    {"id": 4, "x": 0, "y": 0}]})"));
  auto map = Parse(doc);
  ASSERT_TRUE(map) << error;
  const auto& objs = map->layers[1].objects;
  EXPECT_EQ(objs[0].className, "templates/old");
  EXPECT_EQ(objs[1].className, "templates/new");
  EXPECT_EQ(objs[2].className, "templates/new");
  EXPECT_EQ(objs[3].className, "");
}

TEST_F(TiledMapParserTest, ShapesAndPropertiesAreRead) {
  json doc = BaseMap();
  // The shape follows from which key an object carries: "point", "polygon", "polyline", "ellipse"
  // or "gid". JSON has no hexadecimal numbers, so the gid is written in decimal: 2147483651 is
  // 0x80000003, which is tile 3 with flipX.
  doc["layers"].push_back(json::parse(R"({"type": "objectgroup", "name": "Things", "objects": [
    {"id": 1, "name": "P", "point": true, "x": 4, "y": 5},
    {"id": 2, "polygon": [{"x": 0, "y": 0}, {"x": 8, "y": 0}, {"x": 4, "y": 6}], "x": 1, "y": 2},
    {"id": 3, "polyline": [{"x": 0, "y": 0}, {"x": 8, "y": 3}], "x": 1, "y": 2},
    {"id": 4, "ellipse": true, "x": 0, "y": 0, "width": 4, "height": 4},
    {"id": 5, "gid": 2147483651, "x": 0, "y": 16, "width": 16, "height": 16},
    {"id": 6, "x": 0, "y": 0, "width": 10, "height": 4, "rotation": 45, "properties": [
      {"name": "s", "type": "string", "value": "hi"}, {"name": "i", "type": "int", "value": -3},
      {"name": "f", "type": "float", "value": 1.5}, {"name": "b", "type": "bool", "value": true},
      {"name": "c", "type": "color", "value": "#80ff0000"},
      {"name": "file", "type": "file", "value": "../sprites/coin.png"},
      {"name": "o", "type": "object", "value": 1}, {"name": "plain", "value": "no type"}]}]})"));
  auto map = Parse(doc);
  ASSERT_TRUE(map) << error;
  const auto& objs = map->layers[1].objects;
  EXPECT_EQ(objs[0].shape, sd::TiledShape::Point);
  EXPECT_EQ(objs[1].shape, sd::TiledShape::Polygon);
  ASSERT_EQ(objs[1].points.size(), 3u);
  // Points stay relative to their object. The object sits at (1, 2), yet the third point is still
  // (4, 6) and not (5, 8).
  EXPECT_EQ(objs[1].points[2], (sd::Vec2{4, 6}));
  EXPECT_EQ(objs[2].shape, sd::TiledShape::Polyline);
  EXPECT_EQ(objs[3].shape, sd::TiledShape::Ellipse);
  EXPECT_EQ(objs[4].shape, sd::TiledShape::Tile);
  EXPECT_EQ(objs[4].gid.id, 3u);
  EXPECT_TRUE(objs[4].gid.flipX);
  const auto& props = objs[5].properties;
  EXPECT_FLOAT_EQ(objs[5].rotation, 45);
  // All eight properties must survive, including the one without a "type", which is read as text
  // further down.
  ASSERT_EQ(props.list().size(), 8u);
  EXPECT_EQ(props.Find("i")->type, sd::TiledPropertyType::Int);
  EXPECT_EQ(props.Find("i")->value, -3);
  EXPECT_EQ(props.Find("f")->type, sd::TiledPropertyType::Float);
  EXPECT_TRUE(props.Flag("b"));
  EXPECT_EQ(props.Find("c")->type, sd::TiledPropertyType::Color);
  // File paths are made relative to the asset folder, from the map's own folder.
  EXPECT_EQ(props.Find("file")->value, "sprites/coin.png");
  EXPECT_EQ(props.Find("o")->type, sd::TiledPropertyType::Object);
  EXPECT_EQ(props.Text("plain"), "no type");
}

TEST_F(TiledMapParserTest, ExternalTilesetAndSolidTiles) {
  // Tiles 0 and 3 state "solid" outright, as true and as false. Tiles 1 and 2 say nothing and are
  // judged by their collision shapes: a 16x16 rectangle at the origin covers the tile, while 16x8
  // at y 8 covers only its lower half.
  folder.Write("tiles/terrain.tsj", R"({"type": "tileset", "name": "ext", "tilewidth": 16,
    "tileheight": 16, "tilecount": 4, "columns": 2, "image": "terrain.png",
    "imagewidth": 32, "imageheight": 32, "tiles": [
      {"id": 0, "properties": [{"name": "solid", "type": "bool", "value": true}]},
      {"id": 1, "objectgroup": {"type": "objectgroup", "objects": [
        {"id": 1, "x": 0, "y": 0, "width": 16, "height": 16}]}},
      {"id": 2, "type": "Slab", "objectgroup": {"type": "objectgroup", "objects": [
        {"id": 1, "x": 0, "y": 8, "width": 16, "height": 8}]}},
      {"id": 3, "properties": [{"name": "solid", "type": "bool", "value": false}]}]})");
  json doc = BaseMap();
  // The brace depth matters to the JSON library: a list of pairs that each start with a string
  // becomes an object, and the extra outer pair of braces makes that object the single element of
  // an array.
  doc["tilesets"] = {{{"firstgid", 1}, {"source", "../tiles/terrain.tsj"}}};
  auto map = Parse(doc);
  ASSERT_TRUE(map) << error;
  const auto& ts = map->tilesets[0];
  EXPECT_EQ(ts.name, "ext");
  EXPECT_EQ(ts.source, "tiles/terrain.tsj");
  EXPECT_EQ(ts.image, "tiles/terrain.png");  // relative to the tileset, not to the map
  EXPECT_TRUE(ts.Find(0)->solid);
  EXPECT_TRUE(ts.Find(1)->solid);   // one collision rectangle over the whole tile
  EXPECT_FALSE(ts.Find(2)->solid);  // a half-height slab keeps its own shape
  EXPECT_EQ(ts.Find(2)->className, "Slab");
  // The shape of a tile that is not solid must still be there, since it alone tells which part of
  // the tile collides.
  ASSERT_EQ(ts.Find(2)->collision.size(), 1u);
  EXPECT_FLOAT_EQ(ts.Find(2)->collision[0].y, 8);
  EXPECT_FALSE(ts.Find(3)->solid);
}

TEST_F(TiledMapParserTest, TemplatesMergeWithInstanceOverrides) {
  folder.Write("tiles/deco.tsj", R"({"type": "tileset", "name": "deco", "tilewidth": 16,
    "tileheight": 16, "tilecount": 2, "columns": 2, "image": "deco.png",
    "imagewidth": 32, "imageheight": 16})");
  // The gid 2147483650 is 0x80000002, tile 2 with flipX. It counts from the template's own
  // firstgid of 1 and means nothing in a map until it is renumbered.
  folder.Write("templates/crate.tj", R"({"type": "template",
    "tileset": {"firstgid": 1, "source": "../tiles/deco.tsj"},
    "object": {"name": "Crate", "type": "templates/crate", "gid": 2147483650,
               "width": 16, "height": 16, "properties": [
      {"name": "mass", "type": "float", "value": 2.5},
      {"name": "skin", "type": "file", "value": "crate.png"}]}})");
  json doc = BaseMap();
  // The map starts deco at 10 and the template starts it at 1, so a gid copied over without
  // renumbering would show up as a wrong id. Both references lead to tiles/deco.tsj although they
  // start from different folders. Ids 5 to 9 belong to no tileset, and such a gap is allowed as
  // long as nothing uses them.
  doc["tilesets"].push_back({{"firstgid", 10}, {"source", "../tiles/deco.tsj"}});
  // Object 7 overrides one property and object 8 overrides the name and the width. What an
  // instance leaves out comes from the template.
  doc["layers"].push_back(json::parse(R"({"type": "objectgroup", "name": "Things", "objects": [
    {"id": 7, "template": "../templates/crate.tj", "x": 32, "y": 16,
     "properties": [{"name": "mass", "type": "float", "value": 4}]},
    {"id": 8, "template": "../templates/crate.tj", "name": "Big", "x": 0, "y": 0,
     "width": 32}]})"));
  auto map = Parse(doc);
  ASSERT_TRUE(map) << error;
  const auto& a = map->layers[1].objects[0];
  EXPECT_EQ(a.id, 7);
  EXPECT_EQ(a.name, "Crate");
  EXPECT_EQ(a.className, "templates/crate");
  EXPECT_EQ(a.templatePath, "templates/crate.tj");
  EXPECT_FLOAT_EQ(a.x, 32);
  EXPECT_FLOAT_EQ(a.width, 16);
  // Properties merge by name rather than as a whole list: the instance's mass of 4 replaces 2.5,
  // while skin, which the instance does not mention, is still found below.
  EXPECT_EQ(a.properties.Find("mass")->value, 4);
  // The template's file property is relative to the template's folder.
  EXPECT_EQ(a.properties.Find("skin")->value, "templates/crate.png");
  // Template gid 2 of its own numbering is tile 1 of deco, which this map numbers 11.
  EXPECT_EQ(a.gid.id, 11u);
  // The flip flag has to be carried across the renumbering from 2 to 11.
  EXPECT_TRUE(a.gid.flipX);
  const auto& b = map->layers[1].objects[1];
  EXPECT_EQ(b.name, "Big");
  EXPECT_FLOAT_EQ(b.width, 32);
  EXPECT_EQ(b.properties.Find("mass")->value, 2.5);
}

// The editor's XML side files read like their JSON twins.
TEST_F(TiledMapParserTest, XmlTilesetsAndTemplatesReadLikeJson) {
  // Covers what XML writes differently from JSON: an escaped character in an attribute, a property
  // whose value is the element's text instead of an attribute, and polygon points packed into one
  // string of "x,y" pairs.
  folder.Write("tiles/deco.tsx", R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- written by hand the way the editor writes it -->
<tileset version="1.8" tiledversion="1.8.2" name="deco &amp; more" tilewidth="16"
         tileheight="16" tilecount="2" columns="2">
 <image source="deco.png" width="32" height="16"/>
 <tile id="1" type="Bush">
  <properties>
   <property name="solid" type="bool" value="true"/>
   <property name="note">two
lines</property>
  </properties>
  <objectgroup draworder="index">
   <object id="1" x="0" y="4"><polygon points="0,0 16,0 8,-4"/></object>
  </objectgroup>
 </tile>
</tileset>)");
  // Attribute values are all text in XML, so the declared property type has to turn "3" and "0.5"
  // into numbers for the comparisons below to hold.
  folder.Write("templates/bush.tx", R"(<?xml version="1.0" encoding="UTF-8"?>
<template>
 <tileset firstgid="1" source="../tiles/deco.tsx"/>
 <object name="Bush" type="templates/bush" gid="2" width="16" height="16">
  <properties>
   <property name="count" type="int" value="3"/>
   <property name="ratio" type="float" value="0.5"/>
   <property name="target" type="object" value="0"/>
   <property name="skin" type="file" value="bush.png"/>
  </properties>
 </object>
</template>)");
  json doc = BaseMap();
  // The base tileset ends at id 4, so deco can start at 5 without overlapping and owns ids 5 and
  // 6.
  doc["tilesets"].push_back({{"firstgid", 5}, {"source", "../tiles/deco.tsx"}});
  doc["layers"].push_back(json::parse(R"({"type": "objectgroup", "name": "O", "objects": [
    {"id": 1, "template": "../templates/bush.tx", "x": 4, "y": 20}]})"));
  auto map = Parse(doc);
  ASSERT_TRUE(map) << error;
  const auto& ts = map->tilesets[1];
  EXPECT_EQ(ts.name, "deco & more");
  EXPECT_EQ(ts.image, "tiles/deco.png");
  EXPECT_EQ(ts.imageWidth, 32);
  EXPECT_EQ(ts.tileCount, 2);
  const auto* tile = ts.Find(1);
  // A tile that is not found comes back as a null pointer, so the test must stop here before
  // reading through it.
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->className, "Bush");
  // The "solid" property decides here even though the collision shape is a polygon and not a full
  // rectangle; the polygon is kept beside it.
  EXPECT_TRUE(tile->solid);
  EXPECT_EQ(tile->properties.Text("note"), "two\nlines");
  ASSERT_EQ(tile->collision.size(), 1u);
  EXPECT_EQ(tile->collision[0].shape, sd::TiledShape::Polygon);
  EXPECT_EQ(tile->collision[0].points[2], (sd::Vec2{8, -4}));
  const auto& bush = map->layers[1].objects[0];
  EXPECT_EQ(bush.className, "templates/bush");
  EXPECT_EQ(bush.gid.id, 6u);  // tile 1 of deco, numbered from 5 in this map
  EXPECT_FLOAT_EQ(bush.x, 4);
  EXPECT_FLOAT_EQ(bush.width, 16);
  EXPECT_EQ(bush.properties.Find("count")->value, 3);
  EXPECT_EQ(bush.properties.Find("ratio")->value, 0.5);
  EXPECT_EQ(bush.properties.Find("target")->type, sd::TiledPropertyType::Object);
  EXPECT_EQ(bush.properties.Find("skin")->value, "templates/bush.png");
}

// Parses the same document twice, first with a bad tile id in the innermost layer and then with a
// good one. The bad id sits at index 5, which in a layer 3 wide is column 5 % 3 = 2 and row 5 / 3
// = 1, as the message must say.
TEST_F(TiledMapParserTest, GroupsKeepTheirLayers) {
  json doc = BaseMap();
  doc["layers"] = json::parse(R"([{"type": "group", "name": "G", "offsetx": 8, "offsety": -4,
    "layers": [{"type": "group", "name": "Inner", "layers": [
      {"type": "tilelayer", "name": "T", "width": 3, "height": 2, "data": [0, 0, 0, 0, 0, 9]}]}]}])");
  EXPECT_FALSE(Parse(doc));
  // The message names each enclosing layer from the outside in, so a mistake deep in nested groups
  // can be traced to its place.
  EXPECT_NE(error.find("layer \"G\": layer \"Inner\": layer \"T\": tile id 9 at column 2, row 1"),
            std::string::npos)
      << error;
  // Id 4 is the highest the base tileset owns, so this one edit makes the map valid.
  doc["layers"][0]["layers"][0]["layers"][0]["data"][5] = 4;
  auto map = Parse(doc);
  ASSERT_TRUE(map) << error;
  ASSERT_EQ(map->layers[0].kind, sd::TiledLayerKind::Group);
  // The offset is kept on the group that declares it.
  EXPECT_FLOAT_EQ(map->layers[0].offsetX, 8);
  EXPECT_EQ(map->layers[0].layers[0].layers[0].tiles[5].id, 4u);
}

// Every broken map fails with one sentence that names the file and what is wrong.
TEST_F(TiledMapParserTest, BrokenMapsFailWithOneClearLine) {
  // One way to break the base map. The "what" text only labels failures in the test output;
  // "message" may appear anywhere in the error, but "file" must open it.
  struct Case {
    const char* what;
    // Gets the folder as well as the map, because some cases need a broken side file on disk. It
    // runs before the map is written, so edits to the document reach the file.
    std::function<void(json&, sdtest::TiledTestFolder&)> change;
    const char* file;  // the file the error names
    const char* message;
  };
  // A second folder beside the asset root, used as the target of a link. It is declared out here
  // because a lambda below captures it by reference and runs later, inside the loop.
  sdtest::TempFolder outsideTheAssets("tiled-outside");
  Case cases[] = {
      {"isometric", [](json& d, auto&) { d["orientation"] = "isometric"; }, "levels/a.tmj",
       "orientation \"isometric\" is not supported"},
      {"infinite", [](json& d, auto&) { d["infinite"] = true; }, "levels/a.tmj",
       "infinite maps are not supported"},
      {"no size", [](json& d, auto&) { d["tilewidth"] = 0; }, "levels/a.tmj", "must be above 0"},
      {"not a map", [](json& d, auto&) { d["type"] = "tileset"; }, "levels/a.tmj", "not a map"},
      {"zlib",
       [](json& d, auto&) {
         d["layers"][0]["data"] = "eJxjYGBgAAAABAAB";
         d["layers"][0]["encoding"] = "base64";
         d["layers"][0]["compression"] = "zlib";
       },
       "levels/a.tmj", "compressed with zlib is not supported"},
      {"bad base64",
       [](json& d, auto&) {
         // The character * is not in the base64 alphabet, although the length of four is right for
         // one group.
         d["layers"][0]["data"] = "AA*A";
         d["layers"][0]["encoding"] = "base64";
       },
       "levels/a.tmj", "not valid base64"},
      {"short data",
       [](json& d, auto&) {
         d["layers"][0]["data"] = {1, 2};
       },
       "levels/a.tmj", "\"data\" has 2 tiles for 6 cells"},
      {"unknown tile", [](json& d, auto&) { d["layers"][0]["data"][1] = 0x80000005u; },
       "levels/a.tmj", "layer \"Ground\": tile id 5 at column 1, row 0 is in no tileset"},
      {"negative tile", [](json& d, auto&) { d["layers"][0]["data"][1] = -1; }, "levels/a.tmj",
       "tile 1 of \"data\" is not a tile id"},
      {"layer narrower than the map",
       [](json& d, auto&) {
         // Four values match the layer's own 2 x 2 size, so the layer is consistent in itself and
         // only its difference from the map's 3 x 2 can be reported.
         d["layers"][0]["width"] = 2;
         d["layers"][0]["data"] = {0, 1, 2, 3};
       },
       "levels/a.tmj",
       "layer \"Ground\": \"width\" and \"height\" (2 x 2) differ from the map's (3 x 2)"},
      {"map taller than its layers", [](json& d, auto&) { d["height"] = 40; }, "levels/a.tmj",
       "layer \"Ground\": \"width\" and \"height\" (3 x 2) differ from the map's (3 x 40)"},
      {"unknown layer type", [](json& d, auto&) { d["layers"][0]["type"] = "hexlayer"; },
       "levels/a.tmj", "unknown layer type \"hexlayer\""},
      {"overlapping tilesets",
       [](json& d, auto&) {
         // The first tileset owns ids 1 to 4 and the copy starts at 3, so ids 3 and 4 would belong
         // to both.
         json second = d["tilesets"][0];
         second["firstgid"] = 3;
         second["name"] = "other";
         d["tilesets"].push_back(second);
       },
       "levels/a.tmj", "overlap"},
      {"tileset outside the assets",
       [](json& d, auto&) {
         // The map lies in levels, so the first ".." reaches the asset root and the second one
         // leaves it.
         d["tilesets"][0] = {{"firstgid", 1}, {"source", "../../outside.tsj"}};
       },
       "levels/a.tmj", "tileset: the path \"../../outside.tsj\" leaves the asset folder"},
      {"absolute tileset",
       [](json& d, auto&) {
         d["tilesets"][0] = {{"firstgid", 1}, {"source", "/etc/passwd"}};
       },
       "levels/a.tmj", "must be relative"},
      {"image outside the assets",
       [](json& d, auto&) { d["tilesets"][0]["image"] = "../../../secret.png"; }, "levels/a.tmj",
       "leaves the asset folder"},
      {"tileset through a link that leaves the assets",
       [&outsideTheAssets](json& d, auto& f) {
         // The path "link.tsj" looks harmless as text; only following the link shows that it ends
         // outside the root. A check of the path's spelling alone would let this case through.
         auto outside = outsideTheAssets.Write(
             "outside.tsj", R"({"name": "x", "tilewidth": 16, "tileheight": 16})");
         // The map has not been written yet at this point, so the levels folder must be created
         // before a link can be placed in it.
         std::filesystem::create_directories(f.root() / "levels");
         std::filesystem::create_symlink(outside, f.root() / "levels" / "link.tsj");
         d["tilesets"][0] = {{"firstgid", 1}, {"source", "link.tsj"}};
       },
       "levels/a.tmj", "the path \"link.tsj\" leaves the asset folder"},
      {"missing tileset",
       [](json& d, auto&) {
         d["tilesets"][0] = {{"firstgid", 1}, {"source", "nothere.tsj"}};
       },
       "levels/a.tmj", "tileset: "},
      {"broken xml tileset",
       [](json& d, auto& f) {
         f.Write("levels/t.tsx",
                 "<?xml version=\"1.0\"?>\n<tileset name=\"t\">\n <image>\n</tileset>");
         d["tilesets"][0] = {{"firstgid", 1}, {"source", "t.tsx"}};
       },
       "levels/t.tsx", "XML line 4: </tileset> closes <image>"},
      {"broken tileset",
       [](json& d, auto& f) {
         // In JSON a number in quotes is refused, unlike in XML, where attributes are always text
         // and must be converted.
         f.Write("levels/t.tsj", R"({"name": "t", "tilewidth": "16"})");
         d["tilesets"][0] = {{"firstgid", 1}, {"source", "t.tsj"}};
       },
       "levels/t.tsj", "\"tilewidth\" must be a whole number"},
      {"xml that is neither",
       [](json& d, auto& f) {
         // Well-formed XML, so it gets past the XML reader and is turned down for its root
         // element.
         f.Write("levels/c.tx", "<?xml version=\"1.0\"?><map/>");
         d["layers"].push_back({{"type", "objectgroup"},
                                {"name", "O"},
                                {"objects", {{{"id", 1}, {"template", "c.tx"}}}}});
       },
       "levels/c.tx", "<map> is neither a tileset nor a template"},
      {"missing template",
       [](json& d, auto&) {
         d["layers"].push_back({{"type", "objectgroup"},
                                {"name", "O"},
                                {"objects", {{{"id", 1}, {"template", "gone.tj"}}}}});
       },
       "levels/a.tmj", "template: "},
      {"template outside the assets",
       [](json& d, auto&) {
         d["layers"].push_back({{"type", "objectgroup"},
                                {"name", "O"},
                                {"objects", {{{"id", 1}, {"template", "../../x.tj"}}}}});
       },
       "levels/a.tmj", "layer \"O\": template: the path \"../../x.tj\" leaves the asset folder"},
      {"template without object",
       [](json& d, auto& f) {
         f.Write("levels/c.tj", R"({"type": "template"})");
         d["layers"].push_back({{"type", "objectgroup"},
                                {"name", "O"},
                                {"objects", {{{"id", 1}, {"template", "c.tj"}}}}});
       },
       "levels/c.tj", "a template needs an \"object\""},
      {"template tileset not in the map",
       [](json& d, auto& f) {
         // The template and its tileset are both readable. The fault is that the map lists only
         // terrain, so there is no firstgid from which the template's gid could be renumbered.
         f.Write("levels/t.tsj", R"({"name": "t", "tilewidth": 16, "tileheight": 16,
                                     "tilecount": 1, "columns": 1})");
         f.Write("levels/c.tj", R"({"type": "template", "tileset": {"firstgid": 1,
                                    "source": "t.tsj"}, "object": {"gid": 1}})");
         d["layers"].push_back({{"type", "objectgroup"},
                                {"name", "O"},
                                {"objects", {{{"id", 1}, {"template", "c.tj"}}}}});
       },
       "levels/a.tmj", "uses tileset \"levels/t.tsj\", which the map does not list"},
      {"unknown property type",
       [](json& d, auto&) {
         d["properties"] = {{{"name", "p"}, {"type", "class"}, {"value", json::object()}}};
       },
       "levels/a.tmj", "property \"p\": type \"class\" is not supported"},
      {"property of the wrong kind",
       [](json& d, auto&) {
         // A property on a layer is reported with the layer's name in front; the cases that put a
         // property on the map itself expect no such prefix.
         d["layers"][0]["properties"] = {{{"name", "n"}, {"type", "int"}, {"value", "x"}}};
       },
       "levels/a.tmj", "layer \"Ground\": property \"n\": the value is not a int"},
      {"bad colour",
       [](json& d, auto&) {
         d["properties"] = {{{"name", "c"}, {"type", "color"}, {"value", "red"}}};
       },
       "levels/a.tmj", "property \"c\": the value is not a color"},
      {"file property outside the assets",
       [](json& d, auto&) {
         d["properties"] = {{{"name", "f"}, {"type", "file"}, {"value", "../../../x"}}};
       },
       "levels/a.tmj", "property \"f\": the path \"../../../x\" leaves the asset folder"},
      {"object gid in no tileset",
       [](json& d, auto&) {
         // Object gids have to pass the same ownership test as layer cells, and 99 is well above
         // the last id, 4.
         d["layers"].push_back(
             {{"type", "objectgroup"}, {"name", "O"}, {"objects", {{{"id", 3}, {"gid", 99}}}}});
       },
       "levels/a.tmj", "object 3: tile id 99 is in no tileset"},
      {"coordinate beyond float range",
       [](json& d, auto&) {
         // The value 1e300 fits a double but not a float, whose largest value is about 3.4e38, so
         // it has to be caught before it is narrowed.
         d["layers"].push_back(
             {{"type", "objectgroup"}, {"name", "O"}, {"objects", {{{"id", 3}, {"x", 1e300}}}}});
       },
       "levels/a.tmj", "object 3: \"x\" must be a number"},
      {"negative object size",
       [](json& d, auto&) {
         // The width is just inside float range on purpose: it passes the range test and has to be
         // stopped by the sign test. The object has no name, which is why the message shows empty
         // quotes.
         d["layers"].push_back({{"type", "objectgroup"},
                                {"name", "O"},
                                {"objects", {{{"id", 3}, {"width", -3.4e38}, {"height", 2}}}}});
       },
       "levels/a.tmj", "object 3 \"\": \"width\" and \"height\" must not be below 0"},
      {"opacity above 1", [](json& d, auto&) { d["layers"][0]["opacity"] = 2; }, "levels/a.tmj",
       "layer \"Ground\": \"opacity\" must be 0 to 1"},
      {"negative spacing", [](json& d, auto&) { d["tilesets"][0]["spacing"] = -2147483648; },
       "levels/a.tmj", "margin, spacing and image size must not be below 0"},
      {"infinite float property in xml",
       [](json& d, auto& f) {
         // JSON has no way to write infinity as a number, but an XML attribute can hold the text
         // "inf", which common number readers accept.
         f.Write("levels/t.tsx", R"(<?xml version="1.0"?>
<tileset name="t" tilewidth="16" tileheight="16" tilecount="4" columns="2">
 <image source="terrain.png" width="32" height="32"/>
 <tile id="0"><properties><property name="speed" type="float" value="inf"/></properties></tile>
</tileset>)");
         d["tilesets"][0] = {{"firstgid", 1}, {"source", "t.tsx"}};
       },
       "levels/t.tsx", "property \"speed\": the value is not a float"},
      // Found by fuzzing: a tileset without a sheet has only the tiles it lists.
      {"tile missing from a tileset without a sheet",
       [](json& d, auto&) { d["tilesets"][0].erase("image"); }, "levels/a.tmj",
       "layer \"Ground\": tile id 1 at column 1, row 0 is in no tileset"},
      {"huge name quoted short",
       [](json& d, auto&) { d["layers"][0]["type"] = std::string(100000, 'h'); }, "levels/a.tmj",
       "unknown layer type \"hhhhhhhhhh"},
      {"bad polygon",
       [](json& d, auto&) {
         // The list has entries, but they are bare numbers where objects with x and y are needed.
         d["layers"].push_back({{"type", "objectgroup"},
                                {"name", "O"},
                                {"objects", {{{"id", 3}, {"polygon", {1, 2}}}}}});
       },
       "levels/a.tmj", "\"polygon\" must be a list of {x, y}"},
  };
  for (const auto& c : cases) {
    // Several cases write side files under the same names, such as levels/t.tsj and levels/c.tj,
    // so each one gets its own folder and cannot pick up another's leftovers.
    sdtest::TiledTestFolder fresh;
    json doc = BaseMap();
    c.change(doc, fresh);
    auto file = fresh.Write("levels/a.tmj", doc.dump());
    sd::TiledFileResolver files(fresh.root());
    sd::TiledMapParser parser(files);
    std::string err;
    EXPECT_FALSE(parser.ParseFile(file, err)) << c.what;
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix: the file name, a colon and a space.
    EXPECT_EQ(err.rfind(std::string(c.file) + ": ", 0), 0u) << c.what << ": " << err;
    EXPECT_NE(err.find(c.message), std::string::npos) << c.what << ": " << err;
    EXPECT_EQ(err.find('\n'), std::string::npos) << c.what << ": " << err;
    // The case with a layer type of 100000 characters is the one that would break this limit if
    // values were quoted whole.
    EXPECT_LT(err.size(), 600u) << c.what << ": a value is quoted at most about 200 characters";
  }
}

// Cut short anywhere, a map or its XML tileset fails cleanly (or still reads): never a crash.
TEST_F(TiledMapParserTest, FilesCutShortFailCleanly) {
  // Holds nested elements, attributes and a self-closing tag, so the cuts below land in many
  // different states of the XML reader.
  const std::string tsx = R"(<?xml version="1.0"?>
<tileset name="t" tilewidth="16" tileheight="16" tilecount="1" columns="1">
 <image source="t.png" width="16" height="16"/>
 <tile id="0"><properties><property name="solid" type="bool" value="true"/></properties>
  <objectgroup><object id="1" x="0" y="0"><polygon points="0,0 16,0 8,8"/></object></objectgroup>
 </tile>
</tileset>)";
  json doc = BaseMap();
  doc["tilesets"][0] = {{"firstgid", 1}, {"source", "t.tsx"}};
  const std::string tmj = doc.dump();
  sd::TiledFileResolver files(folder.root());
  // Either outcome is accepted, because a cut may still leave something readable. Only a failure
  // is inspected: it must name a file under levels, be it the map or the tileset, and stay on one
  // line. The cut position serves just to label a failed check.
  auto check = [&](const std::string& mapText, const std::string& tsxText, size_t cut) {
    folder.Write("levels/t.tsx", tsxText);
    auto file = folder.Write("levels/a.tmj", mapText);
    sd::TiledMapParser parser(files);
    std::string err;
    if (!parser.ParseFile(file, err)) {
      EXPECT_EQ(err.rfind("levels/", 0), 0u) << cut << ": " << err;
      EXPECT_EQ(err.find('\n'), std::string::npos) << cut << ": " << err;
    }
  };
  // Only one file is cut at a time while the other stays whole, so the point of failure is known.
  // Both loops start with an empty file and stop before the full length; the steps of 2 and 5
  // characters keep the number of parses down.
  for (size_t n = 0; n < tsx.size(); n += 2) check(tmj, tsx.substr(0, n), n);
  for (size_t n = 0; n < tmj.size(); n += 5) check(tmj.substr(0, n), tsx, n);
}

// Writes the text directly instead of going through Parse, which can produce only well-formed JSON
// from a document object. The object here is never closed.
TEST_F(TiledMapParserTest, TextThatIsNotJsonFails) {
  auto file = folder.Write("levels/bad.tmj", "{\"width\": 3,");
  sd::TiledFileResolver files(folder.root());
  sd::TiledMapParser parser(files);
  EXPECT_FALSE(parser.ParseFile(file, error));
  EXPECT_NE(error.find("bad.tmj"), std::string::npos) << error;
}

// The fixture level.tmx is converted by the real editor; what it writes is what we read.
TEST_F(TiledMapParserTest, ReadsAMapTheEditorWrote) {
  // GTEST_SKIP returns from the test, so nothing below runs on a machine without the editor, and
  // the result counts as skipped and not as failed.
  if (sdtest::TiledTestFolder::EditorBinary().empty()) GTEST_SKIP() << "tiled is not installed";
  // Must come before the export, which reads level.tmx from this folder. The fixtures land
  // directly in the asset root, so the paths expected below have no folder part.
  folder.CopyFixtures();
  std::string output;
  auto tmj = folder.root() / "level.tmj";
  ASSERT_TRUE(
      sdtest::TiledTestFolder::EditorExport("json", folder.root() / "level.tmx", tmj, output))
      << output;
  sd::TiledFileResolver files(folder.root());
  sd::TiledMapParser parser(files);
  auto map = parser.ParseFile(tmj, error);
  ASSERT_TRUE(map) << error;
  EXPECT_EQ(map->width, 6);
  EXPECT_EQ(map->height, 4);
  ASSERT_EQ(map->tilesets.size(), 2u);
  EXPECT_EQ(map->tilesets[0].source, "terrain.tsj");
  EXPECT_EQ(map->tilesets[0].image, "terrain.png");
  EXPECT_TRUE(map->tilesets[0].Find(1)->solid);
  EXPECT_EQ(map->tilesets[1].name, "deco");
  EXPECT_EQ(map->tilesets[1].Find(1)->image, "tree.png");
  ASSERT_EQ(map->layers.size(), 3u);
  const auto& ground = map->layers[0];
  EXPECT_EQ(ground.properties.Text("layer"), "Foreground");
  // Tiles are indexed as row * width + column. In this map, 6 wide, 1 * 6 + 4 = 10 is column 4 of
  // row 1.
  EXPECT_EQ(ground.tiles[1 * 6 + 4].id, 2u);
  EXPECT_TRUE(ground.tiles[1 * 6 + 4].flipX);
  const auto& platforms = map->layers[1];
  EXPECT_EQ(platforms.properties.Text("tag"), "Through");
  // Index 3 * 6 + 5 = 23 is the last cell of the 6 x 4 map. The word 0xA0000003 has bits 31 and 29
  // set, which gives flipX and diagonal without flipY.
  const TiledGid turned = platforms.tiles[3 * 6 + 5];  // 0xA0000003: turned a quarter
  EXPECT_EQ(turned.id, 3u);
  EXPECT_TRUE(turned.flipX && turned.diagonal && !turned.flipY);
  const auto& group = map->layers[2];
  ASSERT_EQ(group.kind, sd::TiledLayerKind::Group);
  EXPECT_FLOAT_EQ(group.offsetX, 8);
  EXPECT_FLOAT_EQ(group.offsetY, -4);
  const auto& objs = group.layers[0].objects;
  ASSERT_EQ(objs.size(), 6u);
  EXPECT_EQ(objs[0].className, "templates/player");
  EXPECT_EQ(objs[0].shape, sd::TiledShape::Point);
  EXPECT_EQ(objs[1].name, "Crate");
  EXPECT_EQ(objs[1].className, "templates/crate");
  EXPECT_EQ(objs[1].properties.Find("mass")->value, 4);
  // The dot is simply part of the name: the property is looked up by the whole string and not
  // through a nested object.
  EXPECT_EQ(objs[1].properties.Find("PhysicsBody.gravityScale")->value, 1);
  EXPECT_EQ(objs[1].properties.Find("skin")->value, "terrain.png");
  EXPECT_EQ(objs[2].points.size(), 3u);
  EXPECT_FLOAT_EQ(objs[3].rotation, 30);
  // A colour stays the text the file holds, with its leading # and eight digits, and is not turned
  // into a number.
  EXPECT_EQ(objs[3].properties.Find("tint")->value, "#ff102030");
  EXPECT_EQ(objs[3].properties.Find("target")->value, 1);
  EXPECT_EQ(objs[4].gid.id, 5u);
  EXPECT_TRUE(objs[4].gid.flipY);
  EXPECT_EQ(objs[5].shape, sd::TiledShape::Polygon);
}

// The editor's own XML form of the fixture tileset reads the same as the JSON form.
TEST_F(TiledMapParserTest, TilesetTheEditorWroteAsXmlMatchesJson) {
  if (sdtest::TiledTestFolder::EditorBinary().empty()) GTEST_SKIP() << "tiled is not installed";
  folder.CopyFixtures();
  std::string output;
  // The XML copy is written beside the JSON one, so the relative image path inside each starts
  // from the same folder and can be compared directly.
  ASSERT_TRUE(sdtest::TiledTestFolder::EditorExportTileset("tsx", folder.root() / "terrain.tsj",
                                                           folder.root() / "terrain.tsx", output))
      << output;
  // Swaps the base map's tileset for the given file and returns what was read. The layer still
  // uses ids 1 to 4, so the tileset must own those or the parse fails.
  auto parse = [&](const char* source) {
    json doc = BaseMap();
    doc["tilesets"] = {{{"firstgid", 1}, {"source", source}}};
    // The map is placed in the asset root because the tileset is named without a folder.
    auto map = Parse(doc, "a.tmj");
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failure is recorded here
    // and the next line hands back an empty tileset instead of reading a missing map.
    EXPECT_TRUE(map) << error;
    return map ? map->tilesets[0] : sd::TiledTileset{};
  };
  sd::TiledTileset fromJson = parse("terrain.tsj"), fromXml = parse("terrain.tsx");
  EXPECT_EQ(fromXml.name, fromJson.name);
  EXPECT_EQ(fromXml.image, fromJson.image);
  EXPECT_EQ(fromXml.imageWidth, fromJson.imageWidth);
  EXPECT_EQ(fromXml.tileCount, fromJson.tileCount);
  EXPECT_EQ(fromXml.columns, fromJson.columns);
  // With equal counts, finding each JSON tile id in the XML form below also proves that the XML
  // form has no additional tiles.
  ASSERT_EQ(fromXml.tiles.size(), fromJson.tiles.size());
  for (const auto& [id, tile] : fromJson.tiles) {
    const auto* x = fromXml.Find(id);
    ASSERT_NE(x, nullptr) << id;
    EXPECT_EQ(x->solid, tile.solid) << id;
    EXPECT_EQ(x->className, tile.className) << id;
    // The sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(x->collision.size(), tile.collision.size()) << id;
    for (size_t i = 0; i < tile.collision.size(); ++i) {
      EXPECT_FLOAT_EQ(x->collision[i].y, tile.collision[i].y) << id;
      EXPECT_FLOAT_EQ(x->collision[i].height, tile.collision[i].height) << id;
    }
  }
}

}  // namespace
