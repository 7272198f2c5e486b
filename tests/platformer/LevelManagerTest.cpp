// Building the level content: a Tiled level map found by its resource path for the level being
// played (once the game came through the home scene), the start point, checkpoints, coins, the
// fall zone and the finish flag of that map, a scene that already holds a level, a missing map,
// and the next level after the last map.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "menus/MainMenuHomeScene.h"
#include "platform/core/World.h"
#include "platformer/DefaultValue.h"
#include "platformer/LevelManager.h"
#include "platformer/LevelMapType.h"
#include "platformer/PlaySceneSupport.h"
#include "support/TestPaths.h"

namespace {

using platformer::GameState;
using platformer::GlobalValue;
using platformer::LevelMapType;

// The play scene without its own geometry and flag, with the level builder first: the level map
// brings the level.
std::string LevelScene(const std::string& extra = "") {
  nlohmann::json scene = nlohmann::json::parse(platformertest::kPlaySceneJson);
  auto& objects = scene["objects"];
  for (const char* name : {"Ground", "Wall", "Ledge", "OneWay", "Flag"})
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [&](const nlohmann::json& o) { return o["name"] == name; }),
                  objects.end());
  objects.insert(objects.begin(),
                 R"({"name": "Levels", "components": [{"type": "LevelManager"}]})"_json);
  if (!extra.empty()) objects.push_back(nlohmann::json::parse(extra));
  return scene.dump();
}

class LevelManagerTest : public platformertest::PlaySceneTest {
 protected:
  LevelManagerTest() {
    std::filesystem::copy(std::filesystem::path(sdtest::TestDataDir()) / "platformer", tempDir(),
                          std::filesystem::copy_options::recursive);
  }
  // The defaults object the home scene leaves behind.
  void ComeThroughTheHomeScene() {
    sd::SceneObject& defaults = sd::CreateObject("Defaults");
    defaults.AddComponent<platformer::DefaultValue>().keyJump = "space";
    sd::DontDestroyOnLoad(&defaults);
  }
  // Finishes level 1 of the test data with level 1's map shipped again as level `next` (and none
  // between), then presses "Next level": the next shipped level is unlocked and played.
  void FinishLevelOneAndPlayTheNext(int next) {
    ComeThroughTheHomeScene();
    const auto maps = tempDir() / "LevelMap/Final Level";
    std::filesystem::copy_file(maps / "Level Map 1.tmj",
                               maps / ("Level Map " + std::to_string(next) + ".tmj"));
    GlobalValue::levelPlaying = 1;
    GlobalValue::LevelHighest(1);
    LoadSceneText(LevelScene(), "Playing");
    engine().scenes().SetBuildList({{"Playing", (tempDir() / "scenes/Playing.json").string()}});
    Step();
    StepSeconds(2.2f);
    Game().GameFinish(0);
    EXPECT_EQ(GlobalValue::LevelHighest(), next) << "the finish unlocks the next shipped level";
    StepSeconds(2.5f);
    ASSERT_TRUE(Shown("FinishPanel"));
    const platformer::GameManager* before = &Game();
    platformer::MenuManager::Instance->NextLevel();
    EXPECT_TRUE(Shown("LoadingPanel"));
    // The scene file is read on a worker thread: give it wall-clock time between frames.
    ASSERT_TRUE(StepUntil(
        [&] {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
          return platformer::GameManager::Instance && platformer::GameManager::Instance != before;
        },
        20000));
    Step();
    EXPECT_EQ(GlobalValue::levelPlaying, next);
    EXPECT_EQ(GlobalValue::LevelHighest(), next);
    EXPECT_TRUE(log().Contains("Unlock new level"));
    EXPECT_EQ(Game().State, GameState::Menu);  // a fresh level, in its intro
    ASSERT_NE(LevelMapType::Instance, nullptr);
    EXPECT_NEAR(Hero().transform().position().x, 1.5f, 1e-3);  // at the new level's start
  }
};

TEST_F(LevelManagerTest, BuildsTheLevelMapOfTheLevelBeingPlayedAndPlaysIt) {
  ComeThroughTheHomeScene();
  GlobalValue::levelPlaying = 1;
  LoadSceneText(LevelScene(), "Playing");
  Step();
  ASSERT_NE(LevelMapType::Instance, nullptr) << log().Dump();
  EXPECT_EQ(LevelMapType::Instance->levelNumber, 1);
  // The character starts at the map's start point (world (1.5, 3)) and lands on the ground.
  EXPECT_NEAR(Hero().transform().position().x, 1.5f, 1e-3);
  StepSeconds(2.2f);
  ASSERT_EQ(Game().State, GameState::Playing);
  EXPECT_TRUE(Hero().isGrounded());
  EXPECT_NEAR(Hero().FollowBounds().y, 1.0f, 0.03f);
  // Running right takes the two coins, walks up the slope, jumps the one-tile gap, passes the
  // checkpoint and reaches the flag.
  keys().PressKey("right");
  ASSERT_TRUE(StepUntil([&] { return Hero().transform().position().x > 8.6f; }, 600));
  EXPECT_EQ(GlobalValue::CurrentLevelCoins, 2);
  EXPECT_GT(Hero().FollowBounds().y, 1.9f);  // on the step the slope leads to
  ASSERT_TRUE(StepUntil([&] { return Hero().transform().position().x > 10.2f; }, 120));
  keys().PressKey("space");
  ASSERT_TRUE(StepUntil([&] { return Game().State != GameState::Playing; }, 900));
  EXPECT_EQ(Game().State, GameState::Finish);
  EXPECT_NEAR(Game().currentCheckpoint.x, 14.0f, 0.01f);
  EXPECT_NEAR(Game().currentCheckpoint.y, 1.0f, 0.05f);  // the ground below the checkpoint
}

TEST_F(LevelManagerTest, NextLevelUnlocksItAndReloadsThePlaySceneWithItsMap) {
  FinishLevelOneAndPlayTheNext(2);
}

// Levels still being made leave a gap (world 1's boss, level 10, ships before levels 5 to 9):
// finishing the level before the gap opens the one after it.
TEST_F(LevelManagerTest, NextLevelSkipsLevelsThatDoNotShipYet) {
  FinishLevelOneAndPlayTheNext(4);
}

TEST_F(LevelManagerTest, NextLevelAfterTheLastShippedLevelUnlocksItAndGoesToTheLevelMap) {
  ComeThroughTheHomeScene();
  GlobalValue::isFirstOpenMainMenu = false;
  GlobalValue::levelPlaying = 1;  // the test data ships no map 2
  GlobalValue::LevelHighest(1);
  WriteFile("scenes/MainMenu.json", R"({"objects": [
    {"name": "Home", "components": [{"type": "MainMenuHomeScene", "StartMenu": "#start",
      "WorldsChoose": "#worlds", "LevelMap": "#map"}]},
    {"id": "start", "name": "StartMenu"},
    {"id": "worlds", "name": "WorldsChoose", "active": false,
     "children": [{"id": "map", "name": "LevelMap", "active": false}]}]})");
  LoadSceneText(LevelScene(), "Playing");
  engine().scenes().SetBuildList({{"Playing", (tempDir() / "scenes/Playing.json").string()},
                                  {"MainMenu", (tempDir() / "scenes/MainMenu.json").string()}});
  Step();
  StepSeconds(2.2f);
  Game().GameFinish(0);
  StepSeconds(2.5f);
  ASSERT_TRUE(Shown("FinishPanel"));
  platformer::MenuManager::Instance->NextLevel();
  EXPECT_TRUE(Shown("LoadingPanel"));
  ASSERT_TRUE(StepUntil(
      [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return menus::MainMenuHomeScene::Instance != nullptr;
      },
      20000));
  Step();
  const menus::MainMenuHomeScene& home = *menus::MainMenuHomeScene::Instance;
  EXPECT_EQ(GlobalValue::LevelHighest(), 2) << "the unlock is kept";
  EXPECT_TRUE(log().Contains("Unlock new level"));
  EXPECT_FALSE(log().Contains("not built")) << log().Dump();
  EXPECT_FALSE(home.StartMenu->activeSelf());
  EXPECT_TRUE(home.WorldsChoose->activeSelf());
  EXPECT_TRUE(home.LevelMap->activeSelf()) << "the home scene opens on the level map";
  EXPECT_FALSE(GlobalValue::openLevelMapOnHome) << "only this once";
}

// A chosen level without a map starts nothing: the character (with no ground under it) cannot
// fall to its death and spend a life, and the player is back on the level map.
TEST_F(LevelManagerTest, ALevelThatCannotBeBuiltSpendsNothingAndGoesBackToTheLevelMap) {
  ComeThroughTheHomeScene();
  GlobalValue::isFirstOpenMainMenu = false;
  GlobalValue::levelPlaying = 7;  // the test data ships no map 7
  GlobalValue::isSetDefaultValue(true);
  GlobalValue::SaveLives(6);
  GlobalValue::SavedCoins(40);
  WriteFile("scenes/MainMenu.json", R"({"objects": [
    {"name": "Home", "components": [{"type": "MainMenuHomeScene", "StartMenu": "#start",
      "WorldsChoose": "#worlds", "LevelMap": "#map"}]},
    {"id": "start", "name": "StartMenu"},
    {"id": "worlds", "name": "WorldsChoose", "active": false,
     "children": [{"id": "map", "name": "LevelMap", "active": false}]}]})");
  engine().scenes().SetBuildList({{"Playing", (tempDir() / "scenes/Playing.json").string()},
                                  {"MainMenu", (tempDir() / "scenes/MainMenu.json").string()}});
  LoadSceneText(LevelScene(), "Playing");
  Step();
  ASSERT_TRUE(StepUntil(
      [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return menus::MainMenuHomeScene::Instance != nullptr;
      },
      3000));
  StepSeconds(3);
  EXPECT_EQ(log().Count("LevelManager: level \"LevelMap/Final Level/Level Map 7\" not built: "
                        "template \"LevelMap/Final Level/Level Map 7\" not found"),
            1u)
      << log().Dump();
  EXPECT_EQ(store().GetInt("SaveLives", -1), 6);
  EXPECT_EQ(GlobalValue::Attempt(), 0);
  EXPECT_TRUE(menus::MainMenuHomeScene::Instance->LevelMap->activeSelf()) << "on the level map";
}

TEST_F(LevelManagerTest, TheFallZoneEndsTheLevel) {
  ComeThroughTheHomeScene();
  GlobalValue::levelPlaying = 1;
  GlobalValue::SavedCoins(0);
  LoadSceneText(LevelScene(), "Playing");
  Step();
  StepSeconds(2.2f);
  Hero().transform().SetPosition({11.5f, 1.5f, 0});  // above the gap
  ASSERT_TRUE(StepUntil([&] { return Game().State != GameState::Playing; }, 300));
  EXPECT_EQ(Game().State, GameState::Dead);
  EXPECT_EQ(GlobalValue::Attempt(), 1);
}

TEST_F(LevelManagerTest, AScenesOwnLevelAMissingMapAndNoHomeSceneBuildNothingMore) {
  struct Case {
    const char* why;
    bool home;
    int level;
    std::string extra;
    const char* error;
  } cases[] = {
      {"a level in the scene", true, 1,
       R"({"name": "Hand-placed", "components": [{"type": "LevelMapType", "levelNumber": 7}]})",
       "Notice: There are a Level on this scene!"},
      {"no such map", true, 99, "",
       "LevelManager: level \"LevelMap/Final Level/Level Map 99\" not built: template "
       "\"LevelMap/Final Level/Level Map 99\" not found"},
      {"straight into the play scene", false, 1, "", nullptr}};
  for (const Case& c : cases) {
    if (c.home && !platformer::DefaultValue::Instance) ComeThroughTheHomeScene();
    if (!c.home && platformer::DefaultValue::Instance)
      sd::DestroyImmediate(&platformer::DefaultValue::Instance->gameObject());
    GlobalValue::levelPlaying = c.level;
    log().Clear();
    LoadSceneText(LevelScene(c.extra), "Playing");
    Step();
    if (c.error) {
      EXPECT_TRUE(log().Contains(c.error)) << c.why << "\n" << log().Dump();
    }
    const LevelMapType* level = LevelMapType::Instance;
    EXPECT_TRUE(level == nullptr || level->levelNumber == 7) << c.why;
    EXPECT_EQ(sd::FindObjectsOfType<LevelMapType>().size(), c.extra.empty() ? 0u : 1u) << c.why;
  }
}

}  // namespace
