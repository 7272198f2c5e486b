// Input recording and replay: a recorded frame sequence of keys (held from several sources, names
// with spaces), touches, mouse and frame lengths plays back to the same frame states while the
// devices are ignored; broken recordings are refused with the line; content versions are kept
// and a replay on other content warns once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/ContentVersions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputReplay.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "support/TempFolder.h"

namespace sd {
namespace {

namespace fs = std::filesystem;

// Everything the game can read of one frame's input.
std::string FrameState() {
  // The key and button flags for down and up belong to a single frame, so this has to be read
  // after Engine::Frame and before the next one. Floats print with the stream's default six
  // significant digits; smaller differences in a position do not show in the text.
  std::ostringstream s;
  // Escape is listed although no step of the script presses it: the replay test presses it on the
  // devices, and it would show up here if it got through.
  for (const char* key : {"space", "left shift", "left", "s", "escape"})
    s << key << ':' << Input::GetKey(key) << Input::GetKeyDown(key) << Input::GetKeyUp(key) << ' ';
  // Touches are written in index order, so a replay that swapped two fingers would fail the
  // comparison as well as one that lost a finger.
  for (int i = 0; i < Input::touchCount(); ++i) {
    Touch t = Input::GetTouch(i);
    s << "touch" << t.fingerId << '/' << static_cast<int>(t.phase) << '@' << t.position.x << ','
      << t.position.y << ' ';
  }
  s << "mouse@" << Input::mousePosition().x << ',' << Input::mousePosition().y;
  for (int b = 0; b < 3; ++b)
    s << Input::GetMouseButton(b) << Input::GetMouseButtonDown(b) << Input::GetMouseButtonUp(b);
  return s.str();
}

// What a player does before each frame, and how long each frame lasts (a windowed run's frames
// vary).
struct Step {
  // Passed to Engine::Frame while recording and later compared with the replay's value for exact
  // equality, so the file must give back the very same float.
  float seconds;
  std::function<void(ScriptedInput&)> act;
};

// Called once to record and once more to check frame lengths, so each call has to return the same
// 13 steps. The second pass never runs the actions; there the events come from the file.
std::vector<Step> Script() {
  return {
      {1.0f / 60, [](ScriptedInput& in) { in.PressKey("Space"); }},
      {1.0f / 60, [](ScriptedInput& in) { in.PressGamepadButton("a"); }},
      {0.021f, [](ScriptedInput& in) { in.ReleaseKey("space"); }},  // the pad still holds it
      {0.0137f, [](ScriptedInput& in) { in.ReleaseGamepadButton("a"); }},
      {0.0137f, [](ScriptedInput& in) { in.TapKey("left shift"); }},
      {1.0f / 60,
       [](ScriptedInput& in) {
         in.BeginTouch(4, {100.25f, 200.5f});
       }},
      {1.0f / 60,
       [](ScriptedInput& in) {
         // Finger 9 goes down in the frame in which finger 4 moves, so this frame holds two
         // touches in different phases.
         in.MoveTouch(4, {101.1f, 203.3f});
         in.BeginTouch(9, {640, 360});
       }},
      {1.0f / 60,
       [](ScriptedInput& in) {
         // The finger lifts at another point than its last move, (102, 204) after (101.1, 203.3),
         // so the end event has to carry its own position through the file.
         in.EndTouch(4, {102, 204});
       }},
      {1.0f / 60, [](ScriptedInput& in) { in.CancelTouch(9); }},
      {1.0f / 60, [](ScriptedInput&) {}},
      {1.0f / 60,
       [](ScriptedInput& in) {
         in.PressMouse(1, {10.5f, 20.75f});
       }},
      {1.0f / 60,
       [](ScriptedInput& in) {
         // Two mouse positions fall into one frame, (11, 22) and then (12, 23), so the order of
         // events within a frame matters to the state that is compared.
         in.MoveMouse({11, 22});
         in.ReleaseMouse(1, {12, 23});
         in.PressGamepadButton("dpleft");
       }},
      {1.0f / 60, [](ScriptedInput&) {}},
  };
}

TEST(InputRecording, ReplayReproducesEveryFrameAndIgnoresTheDevices) {
  sdtest::TempFolder temp("input");
  const fs::path file = temp.path() / "roundtrip.replay";
  std::vector<std::string> recorded;
  {
    // The block ends the recording engine and closes the file before a second engine replays it;
    // only the frame states collected in the vector outlive it.
    Engine engine;
    auto& input = engine.AddSystem(std::make_unique<InputSystem>());
    InputRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open(file.string(), 42, error)) << error;
    input.SetRecorder(&recorder);
    ScriptedInput script(input);
    // Act, frame, then read: the events queued by a step belong to the frame run right after it,
    // which gives step i the frame number i.
    for (const Step& step : Script()) {
      step.act(script);
      engine.Frame(step.seconds);
      recorded.push_back(FrameState());
    }
    // The frame count has to be handed over, as events alone cannot tell it: the last of the 13
    // steps does nothing, so the last event stands at frame 11.
    recorder.Close(static_cast<long long>(recorded.size()));
  }
  InputReplay replay;
  std::string error;
  ASSERT_TRUE(replay.Load(file.string(), error)) << error;
  EXPECT_EQ(replay.seed(), 42u);
  ASSERT_EQ(replay.frameCount(), static_cast<long long>(recorded.size()));
  Engine engine;
  auto& input = engine.AddSystem(std::make_unique<InputSystem>());
  input.SetReplay(&replay);
  ScriptedInput devices(input);
  const auto script = Script();
  for (size_t i = 0; i < script.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    EXPECT_EQ(replay.Seconds(static_cast<long long>(i)), script[i].seconds);
    devices.PressKey("escape");  // a device's event: the replay plays instead
    devices.BeginTouch(1, {5, 5});
    // The frame length comes from the replay too, as a game run from a recording would take it,
    // not from the script.
    engine.Frame(replay.Seconds(static_cast<long long>(i)));
    EXPECT_EQ(FrameState(), recorded[i]);
  }
}

// A key no game code asks for (SDL names every key on the keyboard) stays out of the recording,
// which a replay would refuse; the known key beside it is kept.
TEST(InputRecording, KeysNoGameReadsAreNotRecorded) {
  sdtest::TempFolder temp("input");
  const fs::path file = temp.path() / "media.replay";
  {
    Engine engine;
    auto& input = engine.AddSystem(std::make_unique<InputSystem>());
    InputRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open(file.string(), 1, error)) << error;
    input.SetRecorder(&recorder);
    ScriptedInput devices(input);
    devices.PressKey("volume up");
    devices.PressKey("space");
    engine.Frame(1.0f / 60);
    recorder.Close(1);
  }
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  EXPECT_EQ(text.str().find("volume up"), std::string::npos) << text.str();
  // A key line reads: kd or ku for down or up, the frame number counted from 0, the source of the
  // key, then the key name, which may hold spaces.
  EXPECT_NE(text.str().find("kd 0 k space"), std::string::npos) << text.str();
  InputReplay replay;
  std::string error;
  EXPECT_TRUE(replay.Load(file.string(), error)) << error;
}

// Each line happens at its own frame wherever it stands in the file (a press moved by hand past
// its neighbours); lines of one frame keep their written order.
TEST(InputRecording, LinesPlayAtTheirFramesWhateverTheirOrderInTheFile) {
  sdtest::TempFolder temp("input");
  const fs::path file = temp.path() / "moved.replay";
  // Frame 5's press of right stands before both presses of frame 2, and those two are parted by
  // lines of other frames.
  std::ofstream(file) << "skydasher-input 1\ndt 0 0.02\nkd 5 k right\nkd 2 k space\n"
                         "ku 5 k space\ndt 3 0.01\nkd 2 k s\nku 9 k right\nend 12\n";
  InputReplay replay;
  std::string error;
  ASSERT_TRUE(replay.Load(file.string(), error)) << error;
  // The count is the number on the end line, not one past the last event, which would be 10 here.
  EXPECT_EQ(replay.frameCount(), 12);
  // A dt line holds from its frame until the next one: frame 2 still has the 0.02 set at frame 0,
  // frame 4 has the 0.01 set at frame 3.
  EXPECT_FLOAT_EQ(replay.Seconds(2), 0.02f);
  EXPECT_FLOAT_EQ(replay.Seconds(4), 0.01f);
  const auto keys = [&](long long frame) {
    std::vector<std::string> out;
    for (const InputEvent& e : replay.Events(frame))
      out.push_back((e.kind == InputEventKind::KeyDown ? "+" : "-") + e.key);
    return out;
  };
  EXPECT_TRUE(keys(0).empty());
  EXPECT_EQ(keys(2), (std::vector<std::string>{"+space", "+s"}));
  EXPECT_EQ(keys(5), (std::vector<std::string>{"+right", "-space"}));
  EXPECT_EQ(keys(9), (std::vector<std::string>{"-right"}));
}

TEST(InputRecording, BrokenRecordingsAreRefusedNamingTheLine) {
  using namespace std::string_literals;
  // Each pair is a whole file and a fragment its error must contain. The text is a std::string,
  // and the case with a zero byte uses the s suffix, because a plain literal would be cut off at
  // that byte and test the name "spa" instead.
  const std::pair<std::string, const char*> cases[] = {
      {"", "must start with"},
      {"some other file\n", "line 1: not an input recording"},
      {"skydasher-input 2\n", "line 1: not an input recording of version 1"},
      {"skydasher-input 1\nkd x k space\n", "line 2: a frame number"},
      {"skydasher-input 1\nkd 1 q space\n", "line 2: the key source"},
      {"skydasher-input 1\nkd 1 k\n", "line 2: a key event needs a key name"},
      {"skydasher-input 1\ntd 1 0 5\n", "line 2: a position is two finite numbers"},
      {"skydasher-input 1\ntd 1 0 nan 5\n", "line 2: a position is two finite numbers"},
      {"skydasher-input 1\nmm 1 5 -inf\n", "line 2: a position is two finite numbers"},
      {"skydasher-input 1\nkd 1 k spaec\n", "line 2: \"spaec\" is no key name"},
      {"skydasher-input 1\nkd 1 k spa\0ce\n"s, "line 2: \"spa\\x00ce\" is no key name"},
      {"skydasher-input 1\nend 2000000000\n", "line 2: \"end 2000000000\" is past the longest"},
      {"skydasher-input 1\nkd 216000 k space\n", "line 2: \"frame 216000\" is past"},
      {"skydasher-input 1\ndt 999999999 0.01\n", "line 2: \"frame 999999999\" is past"},
      {"skydasher-input 1\nmd 1 7 5 5\n", "line 2: the mouse button"},
      {"skydasher-input 1\nmm 1 5 5 5\n", "line 2: more on the line"},
      {"skydasher-input 1\nwobble 1\n", "line 2: unknown line \"wobble\""},
      {"skydasher-input 1\ndt 0 -1\n", "line 2: a frame length"},
      {"skydasher-input 1\nseed many\n", "line 2: the seed"},
      {"skydasher-input 1\ncontent abc levels/a.tmj\n", "line 2: a content line"},
      {"skydasher-input 1\nkd 9 k space\nend 5\n", "line 3: \"end 5\" comes before"},
      {"skydasher-input 1\nend 5\nkd 1 k space\n", "line 3: nothing may follow"},
  };
  sdtest::TempFolder temp("input");
  const fs::path file = temp.path() / "broken.replay";
  for (auto [text, expected] : cases) {
    SCOPED_TRACE(text);
    // Binary mode keeps the bytes as written, truncation drops the previous case, and the
    // temporary stream closes at the end of the statement, so the file is complete before Load
    // reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    InputReplay replay;
    std::string error;
    EXPECT_FALSE(replay.Load(file.string(), error));
    EXPECT_NE(error.find(expected), std::string::npos) << error;
  }
  // The longest recording read is one hour at 60 frames a second.
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      << "skydasher-input 1\nkd 215999 k space\nend 216000\n";
  // 60 * 60 * 60 = 216000 frames. Frames count from 0, so 215999 is the last one an event may
  // name, while the end line, being a count, may say 216000.
  InputReplay longest;
  std::string error;
  EXPECT_TRUE(longest.Load(file.string(), error)) << error;
  EXPECT_EQ(longest.frameCount(), InputReplay::kMaxFrames);
  InputReplay missing;
  EXPECT_FALSE(missing.Load((file.string() + ".none"), error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

TEST(InputRecording, KeepsContentVersionsAndWarnsOnceOnOtherContent) {
  sdtest::TempFolder temp("input");
  const fs::path file = temp.path() / "content.replay";
  // Content is named by its path under the asset folder.
  const fs::path assets = temp.path() / "assets";
  // The search roots are shared by the whole process, so they are kept here and put back at the
  // end for the tests that follow.
  const auto roots = Resources::searchRoots();
  Resources::SetSearchRoots({assets});
  const std::string level = "levels/Level Map 1.tmj";
  const std::string levelFile = (assets / level).string();
  ContentVersions::NoteFile(levelFile, "version one");
  {
    InputRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open(file.string(), 1, error)) << error;
    // The recorder is driven directly, without an engine: one frame with no events is enough to
    // get a file that loads.
    recorder.Frame(0, 1.0f / 60, {});
    recorder.Close(1);
  }
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  // The content line holds the hash of the noted text and the path relative to the asset folder,
  // though NoteFile was given the full path. The path comes last and contains spaces.
  EXPECT_NE(text.find("content " + ContentVersions::Hash("version one") + " " + level + "\n"),
            std::string::npos)
      << text;

  InputReplay replay;
  std::string error;
  ASSERT_TRUE(replay.Load(file.string(), error)) << error;
  LogCapture log;
  replay.CheckContent();  // the recorded version itself: nothing to say
  // Content the recording does not mention is no reason to warn, even though it was noted after
  // the recording was made.
  ContentVersions::NoteFile((assets / "levels/never-recorded.tmj").string(), "x");
  replay.CheckContent();
  EXPECT_TRUE(log.lines().empty()) << log.Dump();
  // The level changes twice before the next check, yet the check has to yield a single warning for
  // it.
  ContentVersions::NoteFile(levelFile, "version two");
  ContentVersions::NoteFile(levelFile, "version three");
  replay.CheckContent();
  const std::string warning = "REPLAY: " + file.filename().string() +
                              " was recorded on another version of \"" + level + "\"; playing on";
  EXPECT_EQ(log.Count(warning), 1u) << log.Dump();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, warning));
  Resources::SetSearchRoots(roots);
}

}  // namespace
}  // namespace sd
