// The shipped platformer levels as content: each builds in the game from its resource path with
// a start standing over ground, a goal and checkpoints standing on ground, coins clear of the
// ground, a fall zone, and the pieces its lesson needs (one-way platforms and a wall shaft,
// slopes and wide gaps); and the real Tiled editor draws each with its tile pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/BuildPaths.h"
#include "game/Game.h"
#include "platform/app/App.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/ChainCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/PixelImage.h"
#include "support/TempFolder.h"
#include "tiled/TiledTestFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kLevels = fs::path(game::BuiltAssetDir()) / "resources/LevelMap/Final Level";

// Builds one level in an otherwise empty scene and hands the world to check after one frame.
void WithLevel(int level, const std::function<void()>& check) {
  sdtest::TempFolder temp("levels");
  fs::path scene = temp.path() / ("level" + std::to_string(level) + ".json");
  std::ofstream(scene)
      << R"({"objects": [{"name": "Level", "template": "LevelMap/Final Level/Level Map )" << level
      << R"("}]})";
  sd::AppConfig config;
  config.headless = true;
  config.frames = 1;
  config.sceneFile = scene.string();
  config.backend.kind = sd::BackendOption::Kind::Off;
  config.assetDir = game::BuiltAssetDir();
  auto hooks = game::GameHooks(config);
  hooks.afterFrame = [&check](sd::App&) { check(); };
  sd::LogCapture log;
  sd::App app(config, hooks);
  ASSERT_EQ(app.Run(), 0) << log.Dump();
  for (const auto& line : log.lines()) EXPECT_NE(line.level, sd::LogLevel::Error) << line.text;
}

sd::Vec2 At(const sd::SceneObject* o) {
  return o->transform().position().xy();
}

// How far below the point the level's solid ground or a platform is (infinity: none).
float GroundBelow(sd::Vec2 p) {
  auto mask = sd::LayerMask::GetMask({"Foreground", "Platform"});
  sd::RaycastHit hit = sd::Physics::Raycast(p, {0, -1}, 50, mask);
  return hit.collider ? hit.distance : INFINITY;
}

TEST(ShippedLevels, EachLevelHasItsPiecesInPlace) {
  for (int level : {1, 2, 3}) {
    SCOPED_TRACE("level " + std::to_string(level));
    WithLevel(level, [level] {
      auto starts = sd::FindObjectsWithTag("StartPoint");
      ASSERT_EQ(starts.size(), 1u);
      const sd::Vec2 start = At(starts[0]);
      EXPECT_LT(GroundBelow(start), 2.0f) << "the character starts just above the ground";

      sd::SceneObject* goal = sd::Find("GameFinishFlag");
      ASSERT_NE(goal, nullptr);
      auto* goalTrigger = goal->GetComponent<sd::Collider>();
      ASSERT_NE(goalTrigger, nullptr);
      EXPECT_TRUE(goalTrigger->isTrigger());
      EXPECT_LT(GroundBelow(At(goal)), 1.5f) << "the flag stands on the ground";
      EXPECT_GT(At(goal).x, start.x + 60) << "a level is more than a few steps long";

      auto checkpoints = sd::FindObjectsWithTag("Checkpoint");
      EXPECT_GE(checkpoints.size(), 1u);
      for (auto* c : checkpoints) {
        EXPECT_LT(GroundBelow(At(c)), 1.0f) << "checkpoint at x " << At(c).x;
        EXPECT_TRUE(At(c).x > start.x && At(c).x < At(goal).x);
      }

      auto coins = sd::FindObjectsWithTag("Coin");
      EXPECT_GE(coins.size(), 15u);
      const auto solid = sd::LayerMask::GetMask({"Foreground", "Platform"});
      for (auto* coin : coins)
        EXPECT_EQ(sd::Physics::OverlapPoint(At(coin), solid), nullptr)
            << "coin inside the ground at " << At(coin).x << ", " << At(coin).y;

      auto falls = sd::FindObjectsWithTag("DeadZone");
      ASSERT_FALSE(falls.empty()) << "every level has a fall zone";
      auto* water = falls[0]->GetComponent<sd::Collider>();
      ASSERT_NE(water, nullptr);
      EXPECT_TRUE(water->isTrigger());

      const int platformLayer = sd::Layers::NameToLayer("Platform");
      bool oneWay = false;
      for (auto* p : sd::FindObjectsWithTag("Through"))
        oneWay |= p->layer == platformLayer && p->GetComponent<sd::Collider>() != nullptr;
      bool slope = false;
      for (auto* chain : sd::FindObjectsOfType<sd::ChainCollider>()) {
        const auto& pts = chain->points();
        for (size_t i = 0; i + 1 < pts.size(); ++i)
          slope |= pts[i].x != pts[i + 1].x && pts[i].y != pts[i + 1].y;
      }
      EXPECT_TRUE(oneWay || level != 2) << "level 2 teaches one-way platforms";
      EXPECT_TRUE(slope || level != 3) << "level 3 teaches slopes";
    });
  }
}

// The editor itself draws every shipped level with its tile pictures (the tile sheet is an SVG,
// read through Qt's SVG plugin): a map whose pictures the editor cannot read comes out empty.
TEST(ShippedLevels, TheEditorDrawsEveryLevelWithItsTiles) {
  const std::string editor = sdtest::TiledTestFolder::EditorBinary();
  if (editor.empty()) GTEST_SKIP() << "tiled is not installed";
  const fs::path rasterizer = fs::path(editor).parent_path() / "tmxrasterizer";
  ASSERT_TRUE(fs::exists(rasterizer));
  sdtest::TempFolder temp("levels-drawn");
  int maps = 0;
  for (const auto& entry : fs::directory_iterator(kLevels)) {
    if (entry.path().extension() != ".tmj") continue;
    ++maps;
    SCOPED_TRACE(entry.path().filename().string());
    fs::path png = temp.path() / (entry.path().stem().string() + ".png");
    std::string cmd = "QT_QPA_PLATFORM=offscreen timeout 120 '" + rasterizer.string() +
                      "' --scale 0.125 '" + entry.path().string() + "' '" + png.string() + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    sd::PixelImage image;
    std::string error;
    ASSERT_TRUE(sd::PixelImage::LoadPng(png.string(), image, error)) << error;
    // The ground fills the bottom rows of every level: most of the bottom row is drawn.
    int drawn = 0;
    for (int x = 0; x < image.width; ++x) drawn += (image.At(x, image.height - 1) & 0xff) != 0;
    EXPECT_GT(drawn, image.width / 2) << "the tile pictures were not drawn";
  }
  EXPECT_EQ(maps, 4);
}

}  // namespace
