// Every shipped level has a replay, and every replay, played headless by the real game, finishes
// its level; a "standstill" replay, where the character waits where the level's foes come for
// it, ends in its death.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "game/BuildPaths.h"
#include "support/GameProcess.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

const char* const kStandStill = "-standstill";

TEST(LevelReplays, EveryReplayFinishesItsLevel) {
  const fs::path replays = fs::path(sdtest::TestDataDir()).parent_path() / "replays";
  sdtest::TempFolder temp("level-replays");
  const fs::path& data = temp.path();
  const std::regex name("level-(\\d+)(-[^.]+)?\\.replay");
  int played = 0;
  for (const auto& entry : fs::directory_iterator(replays)) {
    std::smatch m;
    const std::string file = entry.path().filename().string();
    if (!std::regex_match(file, m, name) || m[2] == kStandStill) continue;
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
}

// In the arena of level 4 the character only walks in and then stands: its enemies beat it.
TEST(LevelReplays, StandingStillInTheArenaEndsInDeath) {
  const fs::path replay = fs::path(sdtest::TestDataDir()).parent_path() / "replays" /
                          (std::string("level-4") + kStandStill + ".replay");
  ASSERT_TRUE(fs::exists(replay)) << replay;
  sdtest::TempFolder temp("level-standstill");
  sdtest::GameResult r =
      sdtest::RunGame("--headless --mode platformer --level 4 --seed 1 --backend off --data-dir '" +
                      (temp.path() / "data").string() + "' --replay '" + replay.string() + "'");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("summary: mode=platformer level=4 state=Dead"), std::string::npos)
      << r.output;
}

// A scripted run of a level, recorded, replays to exactly the same end: same place in the level,
// same coins, same state, same number of frames.
TEST(LevelReplays, RecordedScriptedRunReplaysToTheSameSummary) {
  const fs::path replays = fs::path(sdtest::TestDataDir()).parent_path() / "replays";
  sdtest::TempFolder temp("level-record");
  const fs::path& dir = temp.path();
  // Shared so that level and seed cannot differ between the runs. Only the recorded run is given a
  // frame count; the replay has to stop at the same count from the tape, since frames= is part of
  // the compared text.
  const std::string common = "--headless --mode platformer --level 3 --seed 1 --backend off ";
  const fs::path tape = dir / "run.replay";
  sdtest::GameResult recorded = sdtest::RunGame(
      common + "--frames 1500 --data-dir '" + (dir / "a").string() + "' --input-script '" +
      (replays / "level-3.script").string() + "' --record '" + tape.string() + "'");
  ASSERT_EQ(recorded.status, 0) << recorded.output;
  sdtest::GameResult replayed = sdtest::RunGame(common + "--data-dir '" + (dir / "b").string() +
                                                "' --replay '" + tape.string() + "'");
  ASSERT_EQ(replayed.status, 0) << replayed.output;
  // The match stays on one line and ends with the frame count, so anything printed after that is
  // not compared.
  const std::regex summary("summary: [^\\n]* frames=\\d+");
  std::smatch a, b;
  ASSERT_TRUE(std::regex_search(recorded.output, a, summary)) << recorded.output;
  ASSERT_TRUE(std::regex_search(replayed.output, b, summary)) << replayed.output;
  EXPECT_EQ(b.str(), a.str());
  // The next check would also pass if the field were absent, so its presence is established first.
  EXPECT_NE(a.str().find("coins="), std::string::npos);
  EXPECT_EQ(a.str().find("coins=0 "), std::string::npos) << "the run went somewhere";
}

// A replay made on another version of its level says so in one line and still plays to its end.
TEST(LevelReplays, AnotherVersionOfTheLevelWarnsOnceAndPlaysOn) {
  const fs::path replays = fs::path(sdtest::TestDataDir()).parent_path() / "replays";
  sdtest::TempFolder temp("level-replay-edit");
  const fs::path& dir = temp.path();
  std::ifstream in(replays / "level-1.replay", std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), {}};
  std::smatch m;
  ASSERT_TRUE(
      std::regex_search(text, m, std::regex("content ([0-9a-f]{16}) ([^\n]*Level Map 1.tmj)")))
      << "the replay keeps the version of its level";
  // Copied out before the replacement, because changing text invalidates the iterators that m
  // holds.
  const std::string level = m[2];
  // Sixteen characters replace sixteen, so everything else in the replay stays where it was.
  text.replace(m.position(1), 16, "00000000000000ff");
  // The file name is kept because the expected warning quotes it.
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
  // If the warning was not found, at + 1 wraps to 0 and this search covers the whole output again,
  // which finds nothing either.
  EXPECT_EQ(r.output.find(warning, at + 1), std::string::npos) << "one line";
  EXPECT_NE(r.output.find("state=Finish"), std::string::npos) << r.output;
}

}  // namespace
