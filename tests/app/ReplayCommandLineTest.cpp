// --record and --replay on the real game: a seeded runner run driven by the bot replays to the
// same summary without the bot; a replay ends at its last frame or at --frames; other content or
// another seed warns in one line and plays on; a broken recording stops the start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "support/GameProcess.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using Result = sdtest::GameResult;
using sdtest::RunGame;

// The summary line without its frame rate, which is the only part that may differ.
std::string Summary(const std::string& output) {
  std::smatch m;
  if (!std::regex_search(output, m, std::regex("summary: [^\n]*frames=\\d+"))) return {};
  return m.str();
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct ReplayCommandLine : ::testing::Test {
  std::string Run(const std::string& extra, const std::string& data) {
    return "--headless --scene \"Game Scene\" --backend off --data-dir " + (dir / data).string() +
           " " + extra;
  }
  sdtest::TempFolder folder{"replay-cli"};
  const fs::path& dir = folder.path();
};

TEST_F(ReplayCommandLine, SeededBotRunReplaysToTheSameSummary) {
  const fs::path tape = dir / "run.replay";
  Result recorded =
      RunGame(Run("--autoplay --frames 2400 --seed 3 --record " + tape.string(), "a"));
  ASSERT_EQ(recorded.status, 0) << recorded.output;
  const std::string text = ReadText(tape);
  EXPECT_NE(text.find("content "), std::string::npos) << "the scene's version is kept";
  EXPECT_NE(text.find("\nend 2400\n"), std::string::npos) << text;
  EXPECT_NE(text.find("kd "), std::string::npos) << "the bot pressed jump";

  Result replayed = RunGame(Run("--seed 3 --replay " + tape.string(), "b"));
  ASSERT_EQ(replayed.status, 0) << replayed.output;
  ASSERT_FALSE(Summary(recorded.output).empty()) << recorded.output;
  EXPECT_EQ(Summary(replayed.output), Summary(recorded.output));
  EXPECT_EQ(replayed.output.find("REPLAY:"), std::string::npos) << replayed.output;

  // The bot's jumps matter: without them the same seconds end elsewhere.
  Result idle = RunGame(Run("--frames 2400 --seed 3", "c"));
  EXPECT_NE(Summary(idle.output), Summary(recorded.output));

  // --frames shorter than the replay stops it there.
  Result cut = RunGame(Run("--seed 3 --frames 500 --replay " + tape.string(), "d"));
  EXPECT_NE(Summary(cut.output).find("frames=500"), std::string::npos) << cut.output;
}

TEST_F(ReplayCommandLine, OtherContentOrSeedWarnsOnceAndPlaysOn) {
  const fs::path tape = dir / "run.replay";
  ASSERT_EQ(RunGame(Run("--autoplay --frames 300 --seed 3 --record " + tape.string(), "a")).status,
            0);
  std::string text = ReadText(tape);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(text, m, std::regex("content ([0-9a-f]{16}) (scenes/[^\n]+)")))
      << text;
  const std::string scene = m[2];
  text.replace(m.position(1), 16, "0123456789abcdef");
  const fs::path edited = dir / "edited.replay";
  std::ofstream(edited, std::ios::binary) << text;

  Result r = RunGame(Run("--seed 4 --replay " + edited.string(), "b"));
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("REPLAY: edited.replay was recorded on another version of \"" + scene +
                          "\"; playing on\n"),
            std::string::npos)
      << r.output;
  EXPECT_NE(
      r.output.find("REPLAY: edited.replay was recorded with --seed 3; playing with --seed 4"),
      std::string::npos)
      << r.output;
  EXPECT_NE(Summary(r.output).find("frames=300"), std::string::npos) << r.output;
}

TEST_F(ReplayCommandLine, BrokenRecordingStopsTheStartNamingTheLine) {
  const fs::path tape = dir / "broken.replay";
  std::ofstream(tape) << "skydasher-input 1\nkd 4 k space\nzz 5\n";
  Result r = RunGame(Run("--replay " + tape.string(), "a"));
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_NE(r.output.find("broken.replay, line 3: unknown line \"zz\""), std::string::npos)
      << r.output;
  Result unwritable = RunGame(Run("--frames 5 --record " + (dir / "no/such/dir/x").string(), "b"));
  EXPECT_EQ(unwritable.status, 2) << unwritable.output;
  EXPECT_NE(unwritable.output.find("cannot be written"), std::string::npos) << unwritable.output;
}

}  // namespace
