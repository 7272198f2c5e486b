// The whole road of the platformer through the real game: from the runner's title to the home
// scene, a purchase, a level played to its flag, the next level unlocked and seen on the map, and
// a second run on the same data that sees the purchase and plays the unlocked level.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/storage/Settings.h"
#include "support/GameProcess.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

TEST(HomeRun, FromTheTitleThroughTheShopAndALevelBackToTheMapAndAgain) {
  const fs::path scripts = fs::path(sdtest::TestDataDir()).parent_path() / "replays";
  const fs::path data =
      fs::temp_directory_path() / ("skydasher-home-run-" + std::to_string(::getpid()));
  fs::remove_all(data);
  const std::string common = "--headless --frames 400000 --seed 1 --backend off --data-dir '" +
                             data.string() + "' --input-script '";

  sdtest::GameResult first = sdtest::RunGame(common + (scripts / "home-run.script").string() + "'");
  ASSERT_EQ(first.status, 0) << first.output;
  for (const char* line : {"Player win", "warning: Unlock new level", "warning: ON ENALBE"})
    EXPECT_NE(first.output.find(line), std::string::npos) << line << "\n" << first.output;
  // Its last step (level 1 played once more from the map) ends at the flag.
  EXPECT_NE(first.output.find("summary: mode=platformer level=1 state=Finish"), std::string::npos)
      << first.output;
  {
    sd::Settings store;
    ASSERT_TRUE(store.Open(sd::Settings::DefaultFile(data.string())));
    EXPECT_EQ(store.GetInt("Bullets", -1), 2) << "two darts bought";
    EXPECT_EQ(store.GetInt("LevelHighest", -1), 2);
    // 100 to start, 2 x 20 for the darts, the level's coin pickups added.
    EXPECT_GT(store.GetInt("Coins", -1), 60);
  }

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

}  // namespace
