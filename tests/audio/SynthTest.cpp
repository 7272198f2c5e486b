// The synthesizer: shipped effects and song load; the song streams, seeks exactly and stays
// small however long it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "game/BuildPaths.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SfxSynth.h"
#include "platform/audio/SongSynth.h"

namespace sd {
namespace {

// These tests cover sound made from text descriptions: effects rendered whole into a buffer, and
// songs rendered block by block on request. Shipped sounds are loaded by name from the built asset
// folder, while short inline texts go straight to the parsers to pin down error messages, lengths
// and note counts. Peak is the shared measure of loudness, with a lower bound against silence and
// an upper bound of 1 against clipping. One test also plays a long song through a headless audio
// system.
const std::filesystem::path kAssets = game::BuiltAssetDir();

// Takes absolute values so that negative swings count too. No samples give 0, which fails the
// tests' lower bounds.
float Peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

TEST(SynthTest, ShippedEffectsLoadAsShortClips) {
  for (const char* name : {"audio/jump", "audio/coin", "audio/click"}) {
    std::string error;
    auto clip = LoadAudioClipAsset(kAssets, name, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_GT(clip->length(), 0.03) << name;
    EXPECT_LT(clip->length(), 1.0) << name;
    // The cast also checks that an effect is held as finished samples, which can be read without a
    // reader.
    auto* buffer = dynamic_cast<BufferClip*>(clip.get());
    ASSERT_NE(buffer, nullptr);
    float peak = Peak(buffer->samples());
    EXPECT_GT(peak, 0.1f) << name;
    EXPECT_LE(peak, 1.0f) << name;
  }
}

// Every platformer effect (the enemies' too, in their subfolder), and the level songs, render
// audible, unclipped sound; effects are short, songs long enough to loop under a level.
TEST(SynthTest, PlatformerSoundsAndSongsAreAudible) {
  std::vector<std::string> names;
  // Turns each file path into an asset name: relative to the asset root, without extension and
  // with forward slashes, so audio/platformer/a/b.sfx becomes audio/platformer/a/b.
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(kAssets / "audio/platformer"))
    if (entry.path().extension() == ".sfx")
      names.push_back(
          (std::filesystem::relative(entry.path(), kAssets).parent_path() / entry.path().stem())
              .generic_string());
  // Without this an empty folder would pass with no effect tested.
  ASSERT_FALSE(names.empty());
  names.insert(names.end(), {"audio/songs/world1", "audio/songs/level_finish"});
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    std::string error;
    auto clip = LoadAudioClipAsset(kAssets, name, error);
    ASSERT_TRUE(clip) << error;
    const bool song = dynamic_cast<SongClip*>(clip.get()) != nullptr;
    if (song)
      EXPECT_GT(clip->length(), 10.0);
    else
      EXPECT_LT(clip->length(), 1.5);
    auto reader = clip->OpenReader();
    std::vector<float> all;
    // At most 8 seconds are read, which bounds the work for long songs. The last block may run
    // past the end: 24000 frames take 24 blocks, or 24576 frames, and the loop counts on a full
    // block there too.
    const int64_t frames = static_cast<int64_t>(std::min(clip->length(), 8.0) * 48000);
    for (int64_t f = 0; f < frames; f += 1024) {
      const float* p = reader->Read(f, 1024);
      all.insert(all.end(), p, p + 1024 * clip->channels());
    }
    EXPECT_GT(Peak(all), 0.1f);
    EXPECT_LE(Peak(all), 1.0f);
  }
}

TEST(SynthTest, SfxErrorsNameTheLine) {
  SfxParams p;
  std::string error;
  // Lines are counted from 1, and the valid first line does not hide the error in the second.
  EXPECT_FALSE(ParseSfx("wave = square\nwobble = 3\n", &p, error));
  EXPECT_EQ(error, "line 2: unknown key \"wobble\"");
  EXPECT_FALSE(ParseSfx("frequency = high\n", &p, error));
  EXPECT_NE(error.find("line 1"), std::string::npos);
  EXPECT_FALSE(ParseSfx("wave = kazoo\n", &p, error));
  EXPECT_FALSE(ParseSfx("volume = 3\n", &p, error));
  EXPECT_TRUE(ParseSfx("# only a comment\n\nvolume = 0.3  # trailing comment\n", &p, error));
  EXPECT_FLOAT_EQ(p.volume, 0.3f);
}

TEST(SynthTest, SfxLengthFollowsTheEnvelope) {
  SfxParams p;
  p.attack = 0.1f;
  p.sustain = 0.2f;
  p.decay = 0.2f;
  // The length is the sum of the three envelope stages: (0.1 + 0.2 + 0.2) * 48000 = 24000.
  EXPECT_EQ(RenderSfx(p, 48000).size(), 24000u);
  p.slide = -8;
  p.frequencyMin = 200;  // 440 Hz falls below 200 Hz after about 0.14 s
  // From 440 to 200 Hz is about 1.14 octaves; at 8 octaves a second that takes 0.14 s, or about
  // 6800 samples, between the two bounds.
  size_t cut = RenderSfx(p, 48000).size();
  EXPECT_LT(cut, 24000u);
  EXPECT_GT(cut, 48000u / 10);
}

TEST(SynthTest, ShippedSongStreams) {
  std::string error;
  auto clip = LoadAudioClipAsset(kAssets, "audio/songs/demo", error);
  ASSERT_TRUE(clip) << error;
  auto* song = dynamic_cast<SongClip*>(clip.get());
  ASSERT_NE(song, nullptr);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_GT(clip->length(), 30.0);
  // A megabyte is far below the samples themselves: 30 s of float stereo would already take about
  // 11.5 MB.
  EXPECT_LT(clip->memoryBytes(), size_t(1) << 20);
  auto reader = clip->OpenReader();
  std::vector<float> all;
  for (int64_t f = 0; f < 48000 * 10; f += 1024) {
    const float* p = reader->Read(f, 1024);
    all.insert(all.end(), p, p + 2048);
  }
  float peak = Peak(all);
  EXPECT_GT(peak, 0.1f);
  EXPECT_LE(peak, 1.0f);
}

// The notes of a song seeked into are exactly those of a song played up to there.
TEST(SynthTest, SeekingGivesTheSamplesOfPlaying) {
  std::string error;
  auto clip = LoadAudioClipAsset(kAssets, "audio/songs/demo", error);
  ASSERT_TRUE(clip) << error;
  auto& song = static_cast<SongClip&>(*clip);
  // Both renderers read the same song data, so a difference in output can only come from their
  // playing state.
  auto shared = std::make_shared<Song>(song.song());
  SongRenderer played(shared), seeked(shared);
  // The odd 777 puts the target off the 1000-frame grid, so the last block before it is shortened
  // to 777 frames.
  const int64_t at = 48000 * 13 + 777;  // inside held notes and echoes
  std::vector<float> a(2 * 4000), b(2 * 4000);
  for (int64_t f = 0; f < at; f += 1000) {
    int n = int(std::min<int64_t>(1000, at - f));
    played.Render(f, n, a.data());
  }
  // Overwrites the whole of a, leaving just the 4000 frames to compare.
  played.Render(at, 4000, a.data());
  // Leaves notes and echoes from 40 s in the renderer; any that survived the jump back would break
  // the exact comparison.
  seeked.Render(48000 * 40, 100, b.data());  // somewhere else first
  seeked.Render(at, 4000, b.data());
  EXPECT_EQ(a, b);
  // Two silent buffers would also be equal, so some sound is required.
  EXPECT_GT(Peak(a), 0.01f);
}

TEST(SynthTest, LongSongStaysSmallAndPlaysAtAnyPosition) {
  // Over four minutes of music: the arrangement repeated.
  std::string score =
      "tempo = 120\n"
      "[instrument lead]\nwave = square\n"
      "[pattern p]\ninstrument = lead\nnotes = C4 - E4 - G4 - C5 - | B4 - G4 - E4 - D4 -\n"
      "[section a]\nplay = p\n"
      "[song]\nsections = a*140\n";
  std::string error;
  auto clip = MakeSongClip("long", score, error);
  ASSERT_TRUE(clip) << error;
  // The pattern has 16 steps of 0.125 s, which makes 2 s, and 140 repeats make 280 s.
  EXPECT_NEAR(clip->length(), 280.0, 1e-9);
  // Held as float stereo it would be 280 * 48000 * 8 bytes = 107 MB.
  EXPECT_LT(clip->memoryBytes(), size_t(256) << 10);

  AudioSystem audio;
  audio.Open(AudioConfig{.headless = true});
  audio.nullDevice()->SetCapture(true);
  AudioVoice v(audio.sharedMixer());
  v.SetClip(clip);
  // Starts near the end without playing up to it; 60 steps of 1/60 s then lead to 261 s.
  v.SetTime(260.0);
  v.Play();
  for (int i = 0; i < 60; ++i) audio.Advance(1.0 / 60);
  EXPECT_NEAR(v.time(), 261.0, 1e-9);
  EXPECT_GT(Peak(audio.nullDevice()->TakeCaptured()), 0.05f);
}

TEST(SynthTest, ScoreErrorsNameTheLine) {
  std::string error;
  Song song;
  EXPECT_FALSE(ParseScore("[pattern p]\ninstrument = nobody\n", &song, error));
  EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  EXPECT_FALSE(
      ParseScore("[instrument i]\n[pattern p]\ninstrument = i\nnotes = C4 H9\n", &song, error));
  EXPECT_NE(error.find("\"H9\""), std::string::npos) << error;
  EXPECT_FALSE(ParseScore("tempo = 120\n", &song, error));  // nothing to play
  EXPECT_TRUE(
      ParseScore("[instrument i]\n[pattern p]\ninstrument = i\nnotes = C4 - . x\n"
                 "[section s]\nplay = p*2\n",
                 &song, error))
      << error;
  // Of the four steps only C4 and x start a note, so two passes give 4 notes. The score has no
  // song block, yet its section is still played.
  EXPECT_EQ(song.notes.size(), 4u);
  EXPECT_NEAR(double(song.frameCount) / song.sampleRate, 8 * 0.125, 1e-9);
  // Sharps are notes, not comments; a comment still follows a space.
  ASSERT_TRUE(ParseScore(
      "[instrument i]\n[pattern p]\ninstrument = i\nnotes = C#4 F#3 # two\n[section s]\nplay = p\n",
      &song, error))
      << error;
  ASSERT_EQ(song.notes.size(), 2u);
  // Equal temperament from A4 = 440 Hz: C#4 lies 8 semitones below, 440 * 2^(-8/12) = 277.18, and
  // F#3 lies 15 below, giving 185.0.
  EXPECT_NEAR(song.notes[0].frequency, 277.18f, 0.01f);
  EXPECT_NEAR(song.notes[1].frequency, 185.0f, 0.01f);
}

}  // namespace
}  // namespace sd
