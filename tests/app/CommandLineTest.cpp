// The game's command line, run as a real process: the headless sample scene, bad scene files,
// bad options.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "platform/app/AppConfig.h"
#include "support/GameProcess.h"
#include "support/TempFolder.h"

namespace {

using Result = sdtest::GameResult;
using sdtest::RunGame;

TEST(CommandLine, HeadlessSampleShowsRoutinesDelayedCallsAndEvents) {
  sdtest::TempFolder data("cli-data");
  // A data folder of its own keeps the run away from settings saved by other runs or by the
  // player.
  Result r = RunGame("--headless --frames 120 --scene Sample --data-dir " + data.path().string());
  EXPECT_EQ(r.status, 0) << r.output;
  // Each expected line stands for one mechanism: a routine, a delayed call and a scene event. They
  // are searched for separately, so their order and any other output do not matter.
  for (const char* line : {"demo: beat 3", "demo: delayed call \"Announce\" ran",
                           "demo: event onFinished reached \"Listener\""})
    EXPECT_NE(r.output.find(line), std::string::npos) << r.output;
}

TEST(CommandLine, BadSceneFilePrintsOneErrorLineAndExitsWithTwo) {
  // Three different failures: text that is not complete JSON, valid JSON naming an unknown
  // component type, and a file that does not exist. A null text marks the last, for which nothing
  // is written.
  const std::pair<const char*, const char*> cases[] = {
      {"bad_json.json", "{\"objects\": [ {"},
      {"bad_type.json", R"({"objects": [{"name": "Hero", "components": [{"type": "Nope"}]}]})"},
      {"missing.json", nullptr},
  };
  sdtest::TempFolder scenes("cli-scenes");
  for (auto [name, text] : cases) {
    SCOPED_TRACE(name);
    std::string file = text ? scenes.Write(name, text).string() : "/nonexistent/dir/missing.json";
    Result r = RunGame("--headless --frames 5 --scene-file " + file);
    EXPECT_EQ(r.status, 2) << r.output;
    // The file's name has to appear in the output, so that the user can tell which file was
    // refused.
    EXPECT_NE(r.output.find(name), std::string::npos) << r.output;
  }
}

TEST(CommandLine, AutoplayRunEndsWithTheSummaryLine) {
  sdtest::TempFolder data("cli-run");
  Result r = RunGame(
      "--headless --autoplay --frames 3600 --scene \"Game Scene\" --seed 3 "
      "--backend off --data-dir " +
      data.path().string());
  ASSERT_EQ(r.status, 0) << r.output;
  // The search starts at size - 2 to step over the final newline. For "a\nb\n", of size 4, it
  // starts at index 2, finds the newline at 1 and yields "b\n". With no earlier newline, npos + 1
  // wraps to 0 and the whole output is taken.
  std::string last = r.output.substr(r.output.find_last_of('\n', r.output.size() - 2) + 1);
  std::smatch m;
  // The match covers the complete line, so a new or reordered field in the summary fails here. The
  // groups used below are 2 for coins, 5 for segments, 6 for alive, 7 for the result and 8 for the
  // song second; fps is left out of the groups because it varies by machine.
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
  // 3600 frames at 60 per second make 60 seconds, so the song clock has to keep pace with the
  // frames to within 2 seconds.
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
  // The options that choose between a few things come out as their types.
  auto typed = sd::AppConfig::Parse({"--renderer", "software", "--backend", "http://host:8080/",
                                     "--mode", "platformer", "--ads", "30", "--touch-controls"},
                                    error);
  ASSERT_TRUE(typed) << error;
  EXPECT_TRUE(typed->touchControls);
  EXPECT_EQ(typed->renderer, sd::RendererPreference::Software);
  EXPECT_EQ(typed->backend.kind, sd::BackendOption::Kind::Remote);
  EXPECT_EQ(typed->backend.url, "http://host:8080/");
  EXPECT_EQ(typed->mode, sd::GameMode::Platformer);
  // A number given to --ads selects the delayed availability and is also the delay in seconds,
  // whereas a word such as "never" names an availability directly.
  EXPECT_EQ(typed->ads.availability, sd::AdAvailability::AfterDelay);
  EXPECT_EQ(typed->ads.availableAfterSeconds, 30);
  // Only the backend and ads are given here, so the renderer, mode and touch controls checked
  // below are the defaults.
  auto defaults = sd::AppConfig::Parse({"--backend", "off", "--ads", "never"}, error);
  ASSERT_TRUE(defaults) << error;
  EXPECT_EQ(defaults->renderer, sd::RendererPreference::Auto);
  EXPECT_EQ(defaults->backend.kind, sd::BackendOption::Kind::Off);
  EXPECT_EQ(defaults->mode, sd::GameMode::Runner);
  EXPECT_FALSE(defaults->touchControls);
  EXPECT_EQ(defaults->ads.availability, sd::AdAvailability::Never);
  // Each list holds a single fault: a missing value, a negative or partly numeric count, an
  // unknown option, a value outside the allowed choices, an unsupported URL scheme, or two scene
  // sources at once.
  for (auto bad :
       std::vector<std::vector<std::string>>{{"--frames"},
                                             {"--frames", "-3"},
                                             {"--frames", "12x"},
                                             {"--bogus"},
                                             {"--renderer", "vulkan"},
                                             {"--backend", "ftp://host"},
                                             {"--mode", "puzzle"},
                                             {"--ads", "soon"},
                                             {"--scene", "A", "--scene-file", "b.json"}}) {
    EXPECT_FALSE(sd::AppConfig::Parse(bad, error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
