// Every shipped level has a replay, and every replay, played headless by the real game, finishes
// its level.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>

#include "game/BuildPaths.h"
#include "support/GameProcess.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

TEST(LevelReplays, EveryReplayFinishesItsLevel) {
  const fs::path replays = fs::path(sdtest::TestDataDir()).parent_path() / "replays";
  const fs::path data =
      fs::temp_directory_path() / ("skydasher-level-replays-" + std::to_string(::getpid()));
  const std::regex name("level-(\\d+)(-[^.]+)?\\.replay");
  int played = 0;
  for (const auto& entry : fs::directory_iterator(replays)) {
    std::smatch m;
    const std::string file = entry.path().filename().string();
    if (!std::regex_match(file, m, name)) continue;
    SCOPED_TRACE(file);
    ++played;
    const std::string level = m[1];
    sdtest::GameResult r = sdtest::RunGame(
        "--headless --mode platformer --level " + level + " --seed 1 --backend off --data-dir '" +
        (data / file).string() + "' --replay '" + entry.path().string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    std::smatch summary;
    ASSERT_TRUE(std::regex_search(r.output, summary,
                                  std::regex("summary: mode=platformer level=(\\d+) state=(\\w+)")))
        << r.output;
    EXPECT_EQ(summary[1], level);
    EXPECT_EQ(summary[2], "Finish") << r.output;
  }
  // Every shipped level has its replay.
  const fs::path levels = fs::path(game::BuiltAssetDir()) / "resources/LevelMap/Final Level";
  const std::regex map("Level Map (\\d+)\\.tmj");
  for (const auto& entry : fs::directory_iterator(levels)) {
    std::smatch m;
    const std::string file = entry.path().filename().string();
    if (!std::regex_match(file, m, map)) continue;
    EXPECT_TRUE(fs::exists(replays / ("level-" + m[1].str() + ".replay"))) << file;
  }
  EXPECT_GT(played, 0);
  fs::remove_all(data);
}

}  // namespace
