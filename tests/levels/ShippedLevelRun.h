// Plays a shipped level headless in the real play scene, offline, with a fresh save in a
// temporary folder, calling `eachFrame` after every frame; or plays a recorded replay of it
// in-process, to its last frame.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "game/BuildPaths.h"
#include "game/Game.h"
#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platformer/GameManager.h"
#include "support/HeadlessGame.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

namespace leveltest {

// `configure` may change the run's configuration first (screen size, on-screen controls, another
// scene file).
inline void PlayShippedLevel(int level, int frames, const std::function<void()>& eachFrame,
                             const std::function<void(sd::AppConfig&)>& configure = {}) {
  sdtest::TempFolder temp("shipped-level-run");
  sd::AppConfig config = sdtest::HeadlessGameConfig("Playing", frames);
  config.mode = sd::GameMode::Platformer;
  config.level = level;
  config.dataDir = (temp.path() / "data").string();
  if (configure) configure(config);
  auto hooks = game::GameHooks(config);
  hooks.afterFrame = [&eachFrame](sd::App&) { eachFrame(); };
  sd::LogCapture log;
  sd::App app(config, hooks);
  EXPECT_EQ(app.Run(), 0) << log.Dump();
}

// Plays `replay` (an input recording made with --seed 1) on shipped level `level` and returns
// the game state of its last frame.
inline platformer::GameState PlayShippedReplay(int level, const std::string& replay,
                                               const std::function<void()>& eachFrame = {}) {
  sdtest::TempFolder temp("shipped-level-replay");
  sd::AppConfig config = sdtest::HeadlessGameConfig("Playing", -1);
  config.mode = sd::GameMode::Platformer;
  config.level = level;
  config.seed = 1;
  config.replay = replay;
  config.dataDir = (temp.path() / "data").string();
  auto hooks = game::GameHooks(config);
  platformer::GameState last = platformer::GameState::Menu;
  hooks.afterFrame = [&](sd::App&) {
    if (platformer::GameManager::Instance) last = platformer::GameManager::Instance->State;
    if (eachFrame) eachFrame();
  };
  sd::LogCapture log;
  sd::App app(config, hooks);
  EXPECT_EQ(app.Run(), 0) << log.Dump();
  return last;
}

// The numbers of the shipped levels (the maps "Level Map N.tmj" of the build's assets).
inline std::vector<int> ShippedLevelNumbers() {
  namespace fs = std::filesystem;
  const fs::path levels = fs::path(game::BuiltAssetDir()) / "resources/LevelMap/Final Level";
  const std::regex map("Level Map (\\d+)\\.tmj");
  std::vector<int> numbers;
  for (const auto& entry : fs::directory_iterator(levels)) {
    std::smatch m;
    const std::string file = entry.path().filename().string();
    if (std::regex_match(file, m, map)) numbers.push_back(std::stoi(m[1]));
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

// The shipped replay of level N.
inline std::string ShippedReplay(int level) {
  return (std::filesystem::path(sdtest::TestDataDir()).parent_path() / "replays" /
          ("level-" + std::to_string(level) + ".replay"))
      .string();
}

}  // namespace leveltest
