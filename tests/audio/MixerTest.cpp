// The mixer and voices on the null device: positions, pitch, pause, loop, overlap, volumes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"

namespace sd {
namespace {

// Tests AudioVoice and the mixer directly, with no engine or scene objects. Each voice is tied to
// the fixture's shared mixer, and Advance moves the headless system by 1/60 s, which is 800 sample
// frames at 48 kHz. Position tests compare a voice's time with the frames stepped, while sound
// tests switch on capture first and then read the interleaved stereo output. Clips with a constant
// value let the expected output be worked out by hand.
constexpr double kFrame = 1.0 / 60.0;

// A constant signal keeps its value at any read position, so only gains and mixing can change the
// output.
std::shared_ptr<AudioClip> ConstantClip(double seconds, float value, int rate = 48000) {
  return std::make_shared<BufferClip>("constant", rate, 1,
                                      std::vector<float>(size_t(seconds * rate), value));
}

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override { audio_.Open(AudioConfig{.headless = true}); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) audio_.Advance(kFrame);
  }
  // A null clip is accepted too, which the empty-voice test uses.
  AudioVoice Voice(std::shared_ptr<AudioClip> clip) {
    AudioVoice v(audio_.sharedMixer());
    v.SetClip(std::move(clip));
    return v;
  }
  AudioSystem audio_;
};

TEST_F(MixerTest, ClipAtPitchTwoEndsAfterHalfItsLength) {
  AudioVoice v = Voice(ConstantClip(1.0, 0.1f));
  v.SetPitch(2.0f);
  v.Play();
  Frames(29);  // 0.483 s
  EXPECT_TRUE(v.isPlaying());
  EXPECT_NEAR(v.time(), 29 * kFrame * 2, 1e-6);
  Frames(1);  // 0.5 s: the whole second of clip is played
  EXPECT_FALSE(v.isPlaying());
  // A voice that runs off its end also goes back to zero, as after Stop.
  EXPECT_EQ(v.time(), 0.0);
}

TEST_F(MixerTest, PositionSetBeforePlayReadsBackAndAdvancesWithFrames) {
  AudioVoice v = Voice(ConstantClip(10.0, 0.1f));
  v.SetTime(2.5);
  EXPECT_DOUBLE_EQ(v.time(), 2.5);
  v.Play();
  // Play on a stopped voice keeps a position set beforehand; only Play on a voice already playing
  // goes back to the start.
  EXPECT_DOUBLE_EQ(v.time(), 2.5);
  Frames(60);
  EXPECT_NEAR(v.time(), 3.5, 1e-9);
  v.SetTime(7.25);  // while playing
  Frames(30);
  EXPECT_NEAR(v.time(), 7.75, 1e-9);
}

TEST_F(MixerTest, PauseHoldsThePositionAndResumeGoesOn) {
  AudioVoice v = Voice(ConstantClip(10.0, 0.1f));
  v.Play();
  Frames(30);
  v.Pause();
  EXPECT_FALSE(v.isPlaying());
  EXPECT_TRUE(v.isPaused());
  EXPECT_NEAR(v.time(), 0.5, 1e-9);
  // Two seconds pass here without moving the paused voice from 0.5 s.
  Frames(120);
  EXPECT_NEAR(v.time(), 0.5, 1e-9);
  v.Resume();
  EXPECT_TRUE(v.isPlaying());
  Frames(15);
  EXPECT_NEAR(v.time(), 0.75, 1e-9);
}

TEST_F(MixerTest, LoopingSourceKeepsPlaying) {
  AudioVoice v = Voice(ConstantClip(1.0, 0.1f));
  v.SetLoop(true);
  v.Play();
  // Three full rounds of the one-second clip and 0.3 s of the fourth; time() reports the place
  // within the round, not the total.
  Frames(60 * 3 + 18);  // 3.3 s
  EXPECT_TRUE(v.isPlaying());
  EXPECT_NEAR(v.time(), 0.3, 1e-6);
  // Switching the loop off lets the current round finish: 0.3 + 45/60 = 1.05 s, just past the end.
  v.SetLoop(false);
  Frames(45);  // past the end of this round
  EXPECT_FALSE(v.isPlaying());
}

TEST_F(MixerTest, TwoSourcesSoundTogether) {
  audio_.nullDevice()->SetCapture(true);
  AudioVoice a = Voice(ConstantClip(1.0, 0.25f));
  AudioVoice b = Voice(ConstantClip(1.0, 0.5f));
  a.Play();
  b.Play();
  Frames(6);
  EXPECT_TRUE(a.isPlaying());
  EXPECT_TRUE(b.isPlaying());
  EXPECT_EQ(audio_.mixer().playingCount(), 2);
  std::vector<float> out = audio_.nullDevice()->TakeCaptured();
  // Six frames are 0.1 s, so 4800 stereo frames or 9600 floats.
  ASSERT_EQ(out.size(), size_t(2 * 48000 / 10));
  EXPECT_NEAR(out[100], 0.75f, 1e-6);  // both clips summed, left
  EXPECT_NEAR(out[101], 0.75f, 1e-6);  // and right
}

TEST_F(MixerTest, StopRewindsAndPlayRestarts) {
  AudioVoice v = Voice(ConstantClip(2.0, 0.1f));
  v.Play();
  Frames(30);
  v.Stop();
  EXPECT_FALSE(v.isPlaying());
  EXPECT_EQ(v.time(), 0.0);
  v.Play();
  Frames(6);
  EXPECT_NEAR(v.time(), 0.1, 1e-9);
  v.Play();  // already playing: from the start
  EXPECT_EQ(v.time(), 0.0);
}

TEST_F(MixerTest, VolumesAndMuteScaleTheOutput) {
  audio_.nullDevice()->SetCapture(true);
  AudioVoice music = Voice(ConstantClip(5.0, 0.8f));
  music.SetBus(AudioBus::Music);
  music.SetVolume(0.5f);
  // The bus is left at its default, which the effects volume must govern: the expected output
  // below has no share from this voice.
  AudioVoice effect = Voice(ConstantClip(5.0, 0.8f));
  audio_.SetMusicVolume(0.5f);
  audio_.SetEffectsVolume(0.0f);
  audio_.SetMasterVolume(0.5f);
  music.Play();
  effect.Play();
  Frames(1);
  std::vector<float> out = audio_.nullDevice()->TakeCaptured();
  // Clip 0.8, voice 0.5, music bus 0.5 and master 0.5 multiply to 0.1. Index 2 * 400 is the left
  // sample of frame 400, midway through the 800 captured.
  EXPECT_NEAR(out[2 * 400], 0.8f * 0.5f * 0.5f * 0.5f, 1e-6);
  audio_.SetFocusMuted(true);
  Frames(2);  // the volume glides to zero within a few milliseconds
  out = audio_.nullDevice()->TakeCaptured();
  EXPECT_EQ(out.back(), 0.0f);
  EXPECT_NEAR(music.time(), 3 * kFrame, 1e-9);  // positions still move
  audio_.SetFocusMuted(false);
}

TEST_F(MixerTest, LoudVoicesTogetherAreLimitedNotClipped) {
  // Music and two loud effects at full volume: their sum would pass full scale for a while.
  audio_.nullDevice()->SetCapture(true);
  AudioVoice music = Voice(ConstantClip(2.0, 0.6f));
  music.SetBus(AudioBus::Music);
  // While both effects sound, the sum is 0.6 + 0.7 - 0.2 = 1.1, above full scale. They last 0.1 s,
  // or six frames, so most of the 30 frames that follow hold music alone.
  AudioVoice jump = Voice(ConstantClip(0.1, 0.7f));
  AudioVoice coin = Voice(ConstantClip(0.1, -0.2f));
  music.Play();
  // Music plays alone first, so that out[200] shows the level before the limiter has anything to
  // do.
  Frames(6);
  jump.Play();
  coin.Play();
  Frames(30);
  std::vector<float> out = audio_.nullDevice()->TakeCaptured();
  int atFullScale = 0;
  float loudest = 0;
  for (float x : out) {
    atFullScale += std::fabs(x) >= 0.999f ? 1 : 0;
    loudest = std::max(loudest, std::fabs(x));
  }
  EXPECT_EQ(atFullScale, 0);
  EXPECT_LE(loudest, Mixer::kLimiterCeiling + 1e-4f);
  EXPECT_GT(loudest, 0.85f) << "turned down to the ceiling, not far below";
  // Before the effects the music passed untouched; half a second after them it is whole again.
  EXPECT_NEAR(out[200], 0.6f, 1e-6);
  EXPECT_NEAR(out.back(), 0.6f, 0.01f);
}

TEST_F(MixerTest, PitchResamplesByInterpolation) {
  // Each sample holds its own index / 48000, so an output value tells which clip position was
  // read.
  std::vector<float> ramp(48000);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = float(i) / 48000.0f;
  AudioVoice v = Voice(std::make_shared<BufferClip>("ramp", 48000, 1, ramp));
  audio_.nullDevice()->SetCapture(true);
  v.SetPitch(0.5f);
  v.Play();
  Frames(1);
  std::vector<float> out = audio_.nullDevice()->TakeCaptured();
  // Output frame 101 sits half-way between clip frames 50 and 51.
  EXPECT_NEAR(out[2 * 101], 50.5f / 48000.0f, 1e-6);
}

TEST_F(MixerTest, DistanceGainFallsLinearly) {
  EXPECT_EQ(DistanceGain(0.5f, 1, 11), 1.0f);
  EXPECT_FLOAT_EQ(DistanceGain(6, 1, 11), 0.5f);
  EXPECT_EQ(DistanceGain(20, 1, 11), 0.0f);
}

TEST_F(MixerTest, EmptyVoiceAndEmptyClipDoNothing) {
  // Built without a mixer or clip, so Play has nothing to act on and must leave the voice stopped.
  AudioVoice none;
  none.Play();
  EXPECT_FALSE(none.isPlaying());
  AudioVoice v = Voice(nullptr);
  v.Play();
  EXPECT_FALSE(v.isPlaying());
  AudioVoice zero = Voice(std::make_shared<BufferClip>("zero", 48000, 1, std::vector<float>{}));
  zero.Play();
  // A clip without samples has to be over by the end of the first mixed frame.
  Frames(1);
  EXPECT_FALSE(zero.isPlaying());
}

}  // namespace
}  // namespace sd
