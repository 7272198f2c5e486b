// The whole road of the platformer through the real game: from the runner's title to the home
// scene, a purchase, a level played to its flag, the next level unlocked and seen on the map, and
// a second run on the same data that sees the purchase and plays the unlocked level.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "platform/storage/Settings.h"
#include "support/GameProcess.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// What the road of home-run.script leaves: the level's flag, the unlock, the purchase.
void ExpectTheRoadOfHomeRun(const sdtest::GameResult& run, const fs::path& data) {
  ASSERT_EQ(run.status, 0) << run.output;
  for (const char* line : {"Player win", "warning: Unlock new level", "warning: ON ENALBE"})
    EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
  // Its last step (level 1 played once more from the map) ends at the flag.
  EXPECT_NE(run.output.find("summary: mode=platformer level=1 state=Finish"), std::string::npos)
      << run.output;
  sd::Settings store;
  ASSERT_TRUE(store.Open(sd::Settings::DefaultFile(data.string())));
  EXPECT_EQ(store.GetInt("Bullets", -1), 2) << "two darts bought";
  EXPECT_EQ(store.GetInt("LevelHighest", -1), 2);
  // 100 to start, 2 x 20 for the darts, the level's coin pickups added.
  EXPECT_GT(store.GetInt("Coins", -1), 60);
}

TEST(HomeRun, FromTheTitleThroughTheShopAndALevelBackToTheMapAndAgain) {
  const fs::path scripts = fs::path(sdtest::TestDataDir()).parent_path() / "replays";
  const fs::path data =
      fs::temp_directory_path() / ("skydasher-home-run-" + std::to_string(::getpid()));
  fs::remove_all(data);
  const std::string common = "--headless --frames 400000 --seed 1 --backend off --data-dir '" +
                             data.string() + "' --input-script '";

  sdtest::GameResult first = sdtest::RunGame(common + (scripts / "home-run.script").string() + "'");
  ExpectTheRoadOfHomeRun(first, data);

  sdtest::GameResult second =
      sdtest::RunGame(common + (scripts / "home-again.script").string() + "'");
  ASSERT_EQ(second.status, 0) << second.output;
  EXPECT_NE(second.output.find("summary: mode=platformer level=2 state=Playing"), std::string::npos)
      << "the level 2 button is usable\n"
      << second.output;
  sd::Settings store;
  ASSERT_TRUE(store.Open(sd::Settings::DefaultFile(data.string())));
  EXPECT_EQ(store.GetInt("Bullets", -1), 2) << "the darts are still there";
  store.Close();
  fs::remove_all(data);
}

std::string Summary(const std::string& output) {
  std::smatch m;
  if (!std::regex_search(output, m, std::regex("summary: [^\\n]* frames=\\d+"))) return {};
  return m.str();
}

// The scripted road crosses several background scene loads ("Main Menu" to "MainMenu" to
// "Playing" and back); recorded, its input alone plays the same road to the same frame.
TEST(HomeRun, RecordedRunThroughTheSceneLoadsReplaysToTheSameSummary) {
  const fs::path scripts = fs::path(sdtest::TestDataDir()).parent_path() / "replays";
  sdtest::TempFolder temp("home-run-record");
  const fs::path& dir = temp.path();
  const fs::path tape = dir / "home-run.replay";
  const std::string common = "--headless --seed 1 --backend off --data-dir '";
  sdtest::GameResult recorded = sdtest::RunGame(
      common + (dir / "a").string() + "' --frames 400000 --input-script '" +
      (scripts / "home-run.script").string() + "' --record '" + tape.string() + "'");
  ASSERT_EQ(recorded.status, 0) << recorded.output;
  sdtest::GameResult replayed =
      sdtest::RunGame(common + (dir / "b").string() + "' --replay '" + tape.string() + "'");
  ASSERT_EQ(replayed.status, 0) << replayed.output;
  ASSERT_NE(Summary(recorded.output).find("state=Finish"), std::string::npos) << recorded.output;
  EXPECT_EQ(Summary(replayed.output), Summary(recorded.output)) << replayed.output;
  for (const char* line : {"Player win", "warning: Unlock new level"})
    EXPECT_NE(replayed.output.find(line), std::string::npos) << line << "\n" << replayed.output;
  EXPECT_EQ(replayed.output.find("REPLAY:"), std::string::npos) << replayed.output;
}

// The shipped recording of the same road, played by input alone: the purchase, the level's flag
// and the unlock happen again, on a fresh data folder.
TEST(HomeRun, ShippedRecordingPlaysTheRoadAgain) {
  const fs::path replays = fs::path(sdtest::TestDataDir()).parent_path() / "replays";
  sdtest::TempFolder temp("home-run-replay");
  const fs::path data = temp.path() / "data";
  sdtest::GameResult r =
      sdtest::RunGame("--headless --seed 1 --backend off --data-dir '" + data.string() +
                      "' --replay '" + (replays / "home-run.replay").string() + "'");
  ExpectTheRoadOfHomeRun(r, data);
}

}  // namespace

namespace {

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// As shipped, the log lines of the game (the level map's "ON ENALBE", the level end's "Player
// win" and "Not updaing") go to the debug log in the data folder; the console holds only errors
// and the run summary.
TEST(HomeRun, TheGamesLogLinesGoToTheDebugLogNotTheConsole) {
  const fs::path replays = fs::path(sdtest::TestDataDir()).parent_path() / "replays";
  sdtest::TempFolder temp("home-run-log");
  const fs::path data = temp.path() / "data";
  sdtest::GameResult r =
      sdtest::RunGame("--headless --seed 1 --backend off --data-dir '" + data.string() +
                          "' --replay '" + (replays / "home-run.replay").string() + "'",
                      /*asShipped=*/true);
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string log = ReadAll(data / "debug.log");
  for (const char* line : {"warning: ON ENALBE", "Player win",
                           "0 coins earned. Not updaing the leaderboard", "BACKEND: offline"}) {
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    EXPECT_EQ(r.output.find(line), std::string::npos) << line << "\n" << r.output;
  }
  std::istringstream console(r.output);
  for (std::string line; std::getline(console, line);)
    EXPECT_TRUE(line.rfind("summary: ", 0) == 0 || line.rfind("error: ", 0) == 0) << line;
}

// A level that cannot be built, asked for on the command line: one error line, exit status 2,
// and the store keeps every life.
TEST(HomeRun, ALevelWithoutAMapExitsWithTwoAndOneErrorLineAndSpendsNothing) {
  sdtest::TempFolder temp("home-run-no-map");
  const fs::path data = temp.path() / "data";
  {
    sd::Settings store;
    ASSERT_TRUE(store.Open(sd::Settings::DefaultFile(data.string())));
    store.SetInt("SaveLives", 6);
  }
  sdtest::GameResult r = sdtest::RunGame(
      "--headless --mode platformer --level 7 --frames 900 "
      "--backend off --data-dir '" +
          data.string() + "'",
      /*asShipped=*/true);
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_EQ(r.output,
            "error: level 7 cannot be played: template \"LevelMap/Final Level/Level Map 7\" not "
            "found\n");
  sd::Settings store;
  ASSERT_TRUE(store.Open(sd::Settings::DefaultFile(data.string())));
  EXPECT_EQ(store.GetInt("SaveLives", -1), 6);
  EXPECT_EQ(store.GetInt("Attempt", 0), 0);
}

}  // namespace
