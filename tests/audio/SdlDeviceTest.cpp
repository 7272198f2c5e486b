// The real device path: SDL's audio thread pulls from the mixer while the main thread changes
// voices. Runs on SDL's silent "dummy" driver, so it needs no sound card.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio/AudioSystem.h"

namespace sd {
namespace {

// Points SDL at its silent driver for the life of the object.
struct DummyAudioDriver {
  DummyAudioDriver() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
  ~DummyAudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
};

TEST(SdlDeviceTest, CallbackThreadAdvancesVoicesWhileTheMainThreadChangesThem) {
  DummyAudioDriver driver;
  AudioSystem audio;
  if (!audio.Open(AudioConfig{.headless = false, .bufferFrames = 512}))
    GTEST_SKIP() << "SDL has no dummy audio driver here";
  ASSERT_TRUE(audio.hasSoundDevice());
  auto clip = std::make_shared<BufferClip>("tone", 48000, 1, std::vector<float>(48000 * 5, 0.1f));
  AudioVoice song(audio.sharedMixer());
  song.SetClip(clip);
  song.Play();
  // Churn: voices made, played, changed and dropped while the callback mixes.
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
  int churn = 0;
  while (std::chrono::steady_clock::now() < until) {
    AudioVoice v(audio.sharedMixer());
    v.SetClip(clip);
    v.SetPitch(1.5f);
    v.Play();
    v.SetTime(0.25);
    (void)v.time();
    ++churn;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  EXPECT_GT(churn, 100);
  EXPECT_TRUE(song.isPlaying());
  EXPECT_GT(song.time(), 0.1);  // the device's own clock moved it
  EXPECT_LT(song.time(), 5.0);
}

}  // namespace
}  // namespace sd
