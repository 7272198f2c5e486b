// Audio costs: mixing many voices, and rendering the shipped song.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/BuildPaths.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SongSynth.h"

namespace {

const std::filesystem::path kAssets = game::BuiltAssetDir();

std::shared_ptr<sd::AudioClip> Load(const char* name) {
  std::string error;
  auto clip = sd::LoadAudioClipAsset(kAssets, name, error);
  if (!clip) throw std::runtime_error(error);
  return clip;
}

// One iteration mixes one second of output (in device-sized buffers) from N playing voices:
// looping effects at assorted pitches, panned, plus the streamed song when N > 1.
void BM_Mix(benchmark::State& state) {
  const int voices = int(state.range(0));
  auto mixer = std::make_shared<sd::Mixer>(48000);
  const char* names[] = {"audio/jump", "audio/coin", "audio/click"};
  std::vector<sd::AudioVoice> playing;
  for (int i = 0; i < voices; ++i) {
    sd::AudioVoice v(mixer);
    v.SetClip(i == 0 && voices > 1 ? Load("audio/songs/demo") : Load(names[i % 3]));
    v.SetLoop(true);
    v.SetPitch(0.75f + 0.05f * float(i % 11));
    v.SetVolume(0.5f);
    v.SetSpatial(1.0f, float(i % 5) * 0.4f - 0.8f);
    v.Play();
    playing.push_back(std::move(v));
  }
  std::vector<float> out(2 * 1024);
  double seconds = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < 48000; f += 1024) mixer->Mix(out.data(), std::min(1024, 48000 - f));
    benchmark::DoNotOptimize(out.data());
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  // Mixing time over the second of audio it made, in percent (the target is 2 % at 32 voices).
  state.counters["realtime_percent"] = 100.0 * seconds / double(state.iterations());
  state.SetItemsProcessed(state.iterations() * 48000 * voices);
}
BENCHMARK(BM_Mix)->Arg(1)->Arg(32)->Unit(benchmark::kMillisecond);

// Renders the whole shipped song through its streaming reader, as the mixer reads it.
void BM_SynthSong(benchmark::State& state) {
  auto clip = Load("audio/songs/demo");
  const int64_t frames = clip->frameCount();
  for (auto _ : state) {
    auto reader = clip->OpenReader();
    double sum = 0;
    for (int64_t f = 0; f < frames; f += 1024) sum += reader->Read(f, 1024)[0];
    benchmark::DoNotOptimize(sum);
  }
  state.counters["audio_seconds_per_second"] =
      benchmark::Counter(clip->length() * double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["song_seconds"] = clip->length();
}
BENCHMARK(BM_SynthSong)->Unit(benchmark::kMillisecond);

}  // namespace
