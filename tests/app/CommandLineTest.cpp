// The game's command line, run as a real process: the headless sample scene, bad scene files,
// bad options.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "platform/app/AppConfig.h"
#include "support/GameProcess.h"

namespace {

using Result = sdtest::GameResult;
using sdtest::RunGame;

std::string TempFile(const std::string& name, const std::string& text) {
  auto path = std::filesystem::temp_directory_path() / name;
  std::ofstream(path) << text;
  return path.string();
}

TEST(CommandLine, HeadlessSampleShowsRoutinesDelayedCallsAndEvents) {
  auto dir = std::filesystem::temp_directory_path() / "skydasher-cli-data";
  Result r = RunGame("--headless --frames 120 --scene Sample --data-dir " + dir.string());
  EXPECT_EQ(r.status, 0) << r.output;
  for (const char* line : {"demo: beat 3", "demo: delayed call \"Announce\" ran",
                           "demo: event onFinished reached \"Listener\""})
    EXPECT_NE(r.output.find(line), std::string::npos) << r.output;
}

TEST(CommandLine, BadSceneFilePrintsOneErrorLineAndExitsWithTwo) {
  const std::pair<const char*, const char*> cases[] = {
      {"bad_json.json", "{\"objects\": [ {"},
      {"bad_type.json", R"({"objects": [{"name": "Hero", "components": [{"type": "Nope"}]}]})"},
      {"missing.json", nullptr},
  };
  for (auto [name, text] : cases) {
    SCOPED_TRACE(name);
    std::string file = text ? TempFile(name, text) : "/nonexistent/dir/missing.json";
    Result r = RunGame("--headless --frames 5 --scene-file " + file);
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find(name), std::string::npos) << r.output;
  }
}

TEST(CommandLine, AutoplayRunEndsWithTheSummaryLine) {
  auto dir = std::filesystem::temp_directory_path() / "skydasher-cli-run";
  Result r = RunGame(
      "--headless --autoplay --frames 3600 --scene \"Game Scene\" --seed 3 "
      "--backend off --data-dir " +
      dir.string());
  ASSERT_EQ(r.status, 0) << r.output;
  std::string last = r.output.substr(r.output.find_last_of('\n', r.output.size() - 2) + 1);
  std::smatch m;
  ASSERT_TRUE(std::regex_match(last, m,
                               std::regex("summary: part=(\\d+) coins=(\\d+) letters=(\\d+) "
                                          "kills=(\\d+) segments=(\\d+) alive=(yes|no) "
                                          "result=(won|lost|running) song=(\\d+) "
                                          "frames=3600 fps=\\d+\n")))
      << last;
  EXPECT_GT(std::stoi(m[2]), 20) << "the bot takes coins on the way";
  EXPECT_GE(std::stoi(m[5]), 5) << "a minute of running streams several segments";
  EXPECT_EQ(m[6], "yes") << "the bot survives the first minute";
  EXPECT_EQ(m[7], "running");
  EXPECT_NEAR(std::stoi(m[8]), 60, 2) << "a minute of song";
}

TEST(CommandLine, OptionsParseAndRejectNonsense) {
  std::string error;
  auto ok = sd::AppConfig::Parse(
      {"--headless", "--frames", "30", "--seed", "7", "--scene", "Game Scene"}, error);
  ASSERT_TRUE(ok) << error;
  EXPECT_TRUE(ok->headless);
  EXPECT_EQ(ok->frames, 30);
  EXPECT_EQ(ok->seed, 7u);
  EXPECT_EQ(ok->scene, "Game Scene");
  for (auto bad :
       std::vector<std::vector<std::string>>{{"--frames"},
                                             {"--frames", "-3"},
                                             {"--frames", "12x"},
                                             {"--bogus"},
                                             {"--renderer", "vulkan"},
                                             {"--scene", "A", "--scene-file", "b.json"}}) {
    EXPECT_FALSE(sd::AppConfig::Parse(bad, error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
