// The enemies' Tiled object templates: each one's picture in the editor (its tile of the object
// tile set) is the picture of the game template it places, so a designer sees the enemy the game
// will build (two walkers ship, and a template pointing at the other one looks right only here).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "game/BuildPaths.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kAssets = game::BuiltAssetDir();

Json ReadJson(const fs::path& path) {
  std::ifstream in(path);
  Json j = Json::parse(in, nullptr, false);
  EXPECT_FALSE(j.is_discarded()) << path;
  return j;
}

// "../../sprites/a/b.svg" relative to the tile set's folder, as a sprite resource path
// "sprites/a/b".
std::string SpriteOfImage(const fs::path& tilesetDir, const std::string& image) {
  const fs::path file = (tilesetDir / image).lexically_normal();
  return file.lexically_relative(kAssets).replace_extension().generic_string();
}

TEST(EnemyTiledTemplates, EachShowsThePictureOfTheEnemyItPlaces) {
  const fs::path levelMaps = kAssets / "resources/LevelMap";
  const Json tileset = ReadJson(levelMaps / "objects.tsj");
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(levelMaps / "templates")) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("enemy_", 0) != 0 || entry.path().extension() != ".tj") continue;
    SCOPED_TRACE(name);
    const Json object = ReadJson(entry.path())["object"];
    const int tile = object.value("gid", 0) - 1;  // the template's tile set starts at gid 1
    std::string picture;
    for (const Json& t : tileset["tiles"])
      if (t.value("id", -1) == tile) picture = SpriteOfImage(levelMaps, t.value("image", ""));
    const std::string placed = object.value("type", object.value("class", ""));
    const Json game = ReadJson(kAssets / (placed + ".json"));
    std::string sprite;
    for (const Json& c : game["components"])
      if (c.value("type", "") == "SpriteRenderer" && sprite.empty()) sprite = c.value("sprite", "");
    EXPECT_FALSE(picture.empty());
    EXPECT_EQ(picture, sprite) << "places " << placed;
    ++checked;
  }
  EXPECT_GE(checked, 4) << "the folder lost the enemy templates";
}

}  // namespace
