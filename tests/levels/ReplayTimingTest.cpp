// A person's timing is not frame-exact: every shipped level's replay still finishes its level when
// any one key press, with its release, comes 3 frames (50 ms) earlier or later. Each press of each
// replay is moved in turn, both ways, and the moved recording is played in-process.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "levels/ShippedLevelRun.h"
#include "support/TempFolder.h"

namespace {

// One line of a recording; events carry their frame.
struct Line {
  std::string text;
  bool event = false;
  long long frame = 0;
};

// One key press: the line of its "kd" and of the "ku" that ends it (-1: held to the end).
struct Press {
  size_t down = 0;
  long long up = -1;
  std::string key;  // source and key name, e.g. "k space"
  long long frame = 0;
};

std::vector<std::string> Fields(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out{std::istream_iterator<std::string>(in), {}};
  return out;
}

std::vector<Line> ReadRecording(const std::string& file) {
  std::ifstream in(file);
  std::vector<Line> lines;
  for (std::string text; std::getline(in, text);) {
    const auto f = Fields(text);
    static const std::set<std::string> kEvents = {"kd", "ku", "td", "tm", "tu",
                                                  "tc", "mm", "md", "mu"};
    const bool event = f.size() >= 2 && kEvents.count(f[0]) > 0;
    lines.push_back({text, event, event ? std::stoll(f[1]) : 0});
  }
  return lines;
}

std::string KeyOf(const std::vector<std::string>& f) {
  std::string key;
  for (size_t i = 2; i < f.size(); ++i) key += (i > 2 ? " " : "") + f[i];
  return key;
}

std::vector<Press> PressesOf(const std::vector<Line>& lines) {
  std::vector<Press> presses;
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto f = Fields(lines[i].text);
    if (!lines[i].event || f[0] != "kd") continue;
    Press press{i, -1, KeyOf(f), lines[i].frame};
    for (size_t j = i + 1; j < lines.size() && press.up < 0; ++j) {
      const auto g = Fields(lines[j].text);
      if (lines[j].event && g[0] == "ku" && KeyOf(g) == press.key)
        press.up = static_cast<long long>(j);
    }
    presses.push_back(press);
  }
  return presses;
}

// The recording with one press and its release moved by `shift` frames, events in frame order.
std::string Moved(std::vector<Line> lines, const Press& press, int shift) {
  for (long long at : {static_cast<long long>(press.down), press.up}) {
    if (at < 0) continue;
    Line& line = lines[static_cast<size_t>(at)];
    auto f = Fields(line.text);
    line.frame = std::max(0LL, line.frame + shift);
    f[1] = std::to_string(line.frame);
    line.text.clear();
    for (const auto& word : f) line.text += (line.text.empty() ? "" : " ") + word;
  }
  // Events keep their places among the other lines; only their order by frame changes.
  std::vector<Line> events;
  for (const Line& line : lines)
    if (line.event) events.push_back(line);
  std::stable_sort(events.begin(), events.end(),
                   [](const Line& a, const Line& b) { return a.frame < b.frame; });
  std::string out;
  size_t next = 0;
  for (const Line& line : lines) out += (line.event ? events[next++].text : line.text) + "\n";
  return out;
}

class ReplayTiming : public testing::TestWithParam<int> {};

TEST_P(ReplayTiming, EveryPressMovedThreeFramesEitherWayStillFinishes) {
  const int level = GetParam();
  const std::string replay = leveltest::ShippedReplay(level);
  const std::vector<Line> lines = ReadRecording(replay);
  const std::vector<Press> presses = PressesOf(lines);
  ASSERT_FALSE(presses.empty()) << replay;
  ASSERT_EQ(leveltest::PlayShippedReplay(level, replay), platformer::GameState::Finish)
      << "the replay as recorded finishes";
  sdtest::TempFolder temp("replay-timing");
  for (const Press& press : presses) {
    for (int shift : {-3, 3}) {
      const std::string file = (temp.path() / "moved.replay").string();
      std::ofstream(file) << Moved(lines, press, shift);
      EXPECT_EQ(leveltest::PlayShippedReplay(level, file), platformer::GameState::Finish)
          << "level " << level << ": the press of \"" << press.key << "\" at frame " << press.frame
          << " moved by " << shift << " frames";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, ReplayTiming,
                         testing::ValuesIn(leveltest::ShippedLevelNumbers()),
                         [](const testing::TestParamInfo<int>& info) {
                           return "Level" + std::to_string(info.param);
                         });

}  // namespace
