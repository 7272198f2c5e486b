// The runner's sound service and its small sound behaviours: overlapping one-shot sources that
// remove themselves, the looping positional sound, and the song position text.
#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "runner/AudioPlayer.h"
#include "runner/RunnerTestSupport.h"
#include "runner/Sound3DObject.h"
#include "runner/TimeCalc.h"

namespace {

using runner::AudioPlayer;

// The tests reach the sound service through its static instance and judge it by the AudioSource
// components on its object: a played clip adds one, and the source goes away after its clip has
// ended. Stepping the scene moves both the mixer and the removal check, so counts are read after
// enough frames have passed. The looping sound and the song clock are tested on scenes of their
// own, without the service.
class AudioPlayerTest : public runnertest::RunnerSceneTest {
 protected:
  // Uses EXPECT because gtest's ASSERT macros return without a value and so do not compile in a
  // function that returns a reference.
  AudioPlayer& LoadPlayer() {
    LoadSceneText(R"({"objects": [{"name": "Audio", "components": [{"type": "AudioPlayer"}]}]})");
    EXPECT_NE(AudioPlayer::instance, nullptr);
    return *AudioPlayer::instance;
  }
};

TEST_F(AudioPlayerTest, TwoSoundsInOneFrameOverlapAndEachGoesWhenItsClipEnds) {
  AudioPlayer& player = LoadPlayer();
  player.Play(Clip(0.5), 0.7f, 1);
  player.Play(Clip(1.0), 1, 0.8f);
  std::vector<sd::AudioSource*> sources;
  player.gameObject().GetComponents(sources);
  // Sources come back in the order they were added, so index 0 is the first Play call and index 1
  // the second.
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_TRUE(sources[0]->isPlaying());
  EXPECT_TRUE(sources[1]->isPlaying());
  EXPECT_FLOAT_EQ(sources[0]->volume, 0.7f);
  EXPECT_FLOAT_EQ(sources[1]->pitch, 0.8f);

  // The 0.5 second clip is over by now, while the other still has about 0.65 seconds to go.
  StepSeconds(0.6f);
  EXPECT_EQ(SourceCount(player.gameObject()), 1);
  StepSeconds(0.8f);  // the second clip, at pitch 0.8, lasts 1.25 s
  EXPECT_EQ(SourceCount(player.gameObject()), 0);
}

TEST_F(AudioPlayerTest, ZeroLengthClipIsRemovedRightAfterTheCall) {
  AudioPlayer& player = LoadPlayer();
  player.Play(Clip(0), 1, 1);
  // The mixer sees the end when it advances at the end of the first frame; the removal check
  // of the next frame then takes the source away.
  Step(2);
  EXPECT_EQ(SourceCount(player.gameObject()), 0);
}

TEST_F(AudioPlayerTest, MissingClipsPlayNothingAndSayWhy) {
  AudioPlayer& player = LoadPlayer();
  player.Play(nullptr, 1, 1);
  // The scene text sets no button sound, so this call has no clip either. Each of the two calls
  // logs one line.
  player.PlayButtonSound(1);
  EXPECT_EQ(SourceCount(player.gameObject()), 0);
  EXPECT_EQ(log().lines().size(), 2u) << log().Dump();
}

TEST_F(AudioPlayerTest, ButtonSoundPlaysAtTheGivenVolumeAndPitchOne) {
  AudioPlayer& player = LoadPlayer();
  player.buttonClickSound = Clip(0.2);
  player.PlayButtonSound(0.4f);
  auto* source = player.GetComponent<sd::AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->clip, player.buttonClickSound);
  EXPECT_FLOAT_EQ(source->volume, 0.4f);
  EXPECT_FLOAT_EQ(source->pitch, 1);
}

TEST_F(AudioPlayerTest, LastPlayerCreatedWinsAndARemovedOneIsForgotten) {
  LoadSceneText(R"({"objects": [
    {"name": "A", "components": [{"type": "AudioPlayer"}]},
    {"name": "B", "components": [{"type": "AudioPlayer"}]}]})");
  ASSERT_NE(AudioPlayer::instance, nullptr);
  EXPECT_EQ(AudioPlayer::instance->gameObject().name, "B");
  sd::Destroy(&AudioPlayer::instance->gameObject());
  Step();
  // The instance becomes null and does not fall back to A, which is still in the scene.
  EXPECT_EQ(AudioPlayer::instance, nullptr);
}

TEST_F(AudioPlayerTest, Sound3DObjectStartsItsLoopOnItsOwnSource) {
  // With playOnAwake off the source stays silent by itself, so any playing seen later was started
  // by Sound3DObject.
  LoadSceneText(R"({"objects": [{"name": "Hum", "components": [
    {"type": "AudioSource", "playOnAwake": false, "loop": true},
    {"type": "Sound3DObject"}]}]})");
  auto* hum = sd::FindObjectOfType<runner::Sound3DObject>();
  ASSERT_NE(hum, nullptr);
  // The clip is set before the first step, so it is in place when the component starts its loop.
  hum->loop3DSound = Clip(0.3);
  Step();
  ASSERT_TRUE(hum->ascr);
  EXPECT_EQ(hum->ascr->clip, hum->loop3DSound);
  // One second is more than three rounds of the 0.3 second clip; without looping it would have
  // stopped.
  StepSeconds(1);
  EXPECT_TRUE(hum->ascr->isPlaying());
}

TEST(TimeCalcText, ShowsMinutesSecondsAndTotalWholeSeconds) {
  struct Case {
    float seconds;
    const char* shown;
  };
  // Fractions are cut, not rounded, and seconds get no leading zero: 65.7 becomes 65, which is 1
  // minute and 5 seconds, shown as 1:5. Likewise 119.99 stays at 1:59 and does not become 2:0.
  for (const Case& c : {Case{65.7f, "1:5 | 65"}, Case{5.9f, "0:5 | 5"}, Case{0, "0:0 | 0"},
                        Case{600, "10:0 | 600"}, Case{119.99f, "1:59 | 119"}})
    EXPECT_EQ(runner::TimeCalc::FormatPosition(c.seconds), c.shown) << c.seconds;
}

TEST_F(AudioPlayerTest, TimeCalcMovesTheSongToItsStartAndShowsThePosition) {
  sd::SceneObject& songObject = sd::CreateObject("Song");
  auto& song = songObject.AddComponent<sd::AudioSource>();
  song.playOnAwake = false;
  song.clip = Clip(90);
  sd::SceneObject& clockObject = sd::CreateObject("Clock");
  // The object is switched off while it is put together, so TimeCalc does not wake before its song
  // and start position are set.
  clockObject.SetActive(false);
  auto& text = clockObject.AddComponent<sd::Text>();
  auto& calc = clockObject.AddComponent<runner::TimeCalc>();
  calc.song = &song;
  calc.whereToStart = 65.7f;
  clockObject.SetActive(true);
  // Checked before any step: activation alone has already moved the song. The 90 second clip is
  // long enough to hold the position.
  EXPECT_NEAR(song.time(), 65.7f, 1e-3);
  Step();
  // A single frame cannot carry 65.7 past 66, so the whole seconds still read 65.
  EXPECT_EQ(text.text, "1:5 | 65");
}

}  // namespace
