// The props' Tiled object templates: each shows in the editor the picture of the game template it
// places, and every property it offers is a field of that template's components.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "game/BuildPaths.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Follows two chains of plain JSON, with no scene running, and compares their ends. The Tiled
// template's gid leads through the tileset to an image file, and its type leads to the game
// template and the sprite of its SpriteRenderer. Both must come to the same resource name.
const fs::path kPropAssets = game::BuiltAssetDir();

// A missing or malformed file gives a discarded value, not an exception, and the failure names its
// path.
Json ReadPropJson(const fs::path& path) {
  std::ifstream in(path);
  Json j = Json::parse(in, nullptr, false);
  EXPECT_FALSE(j.is_discarded()) << path;
  return j;
}

bool HasComponent(const Json& game, const std::string& type) {
  for (const Json& c : game["components"])
    if (c.value("type", "") == type) return true;
  return false;
}

TEST(PropTiledTemplates, EachShowsItsPictureAndTunesItsOwnPieces) {
  const fs::path levelMaps = kPropAssets / "resources/LevelMap";
  const Json tileset = ReadPropJson(levelMaps / "objects.tsj");
  for (const char* name : {"block", "treasure_block", "pressure_switch", "crate", "vase"}) {
    SCOPED_TRACE(name);
    const Json object =
        ReadPropJson(levelMaps / "templates" / (std::string("prop_") + name + ".tj"))["object"];
    std::string picture;
    // Global ids count from 1 and tile ids from 0: gid 3 is tile 2.
    for (const Json& t : tileset["tiles"])
      if (t.value("id", -1) == object.value("gid", 0) - 1) {
        // The image path is relative to the tileset: "../../sprites/a.png" becomes "sprites/a",
        // the form a sprite field uses.
        const fs::path file = (levelMaps / t.value("image", "")).lexically_normal();
        picture = file.lexically_relative(kPropAssets).replace_extension().generic_string();
      }
    const Json game = ReadPropJson(kPropAssets / (object.value("type", "") + ".json"));
    std::string sprite;
    for (const Json& c : game["components"])
      if (c.value("type", "") == "SpriteRenderer") sprite = c.value("sprite", "");
    EXPECT_EQ(picture, sprite);
    for (const Json& p : object["properties"]) {
      // "Block.maxHit" is looked up as "Block"; a name without a dot is taken whole.
      const std::string property = p.value("name", "");
      EXPECT_TRUE(HasComponent(game, property.substr(0, property.find('.')))) << property;
    }
  }
}

}  // namespace
