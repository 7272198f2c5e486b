// Every shipped level has a replay, and every replay, played headless by the real game, finishes
// its level.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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

// A replay made on another version of its level says so in one line and still plays to its end.
TEST(LevelReplays, AnotherVersionOfTheLevelWarnsOnceAndPlaysOn) {
  const fs::path replays = fs::path(sdtest::TestDataDir()).parent_path() / "replays";
  const fs::path dir =
      fs::temp_directory_path() / ("skydasher-level-replay-edit-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ifstream in(replays / "level-1.replay", std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), {}};
  std::smatch m;
  ASSERT_TRUE(
      std::regex_search(text, m, std::regex("content ([0-9a-f]{16}) ([^\n]*Level Map 1.tmj)")))
      << "the replay keeps the version of its level";
  const std::string level = m[2];
  text.replace(m.position(1), 16, "00000000000000ff");
  const fs::path edited = dir / "level-1.replay";
  std::ofstream(edited, std::ios::binary) << text;
  sdtest::GameResult r = sdtest::RunGame(
      "--headless --mode platformer --level 1 --seed 1 "
      "--backend off --data-dir '" +
      (dir / "data").string() + "' --replay '" + edited.string() + "'");
  EXPECT_EQ(r.status, 0) << r.output;
  const std::string warning =
      "REPLAY: level-1.replay was recorded on another version of \"" + level + "\"; playing on\n";
  const size_t at = r.output.find(warning);
  EXPECT_NE(at, std::string::npos) << r.output;
  EXPECT_EQ(r.output.find(warning, at + 1), std::string::npos) << "one line";
  EXPECT_NE(r.output.find("state=Finish"), std::string::npos) << r.output;
  fs::remove_all(dir);
}

}  // namespace
