// The audio system and its null device.
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundSwitches.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"

namespace sd {

void NullAudioDevice::Advance(double seconds) {
  if (seconds <= 0) return;
  seconds_ += seconds;
  // Frames follow the summed time, so 60 frames of 1/60 s are exactly one second of audio.
  const int64_t target = int64_t(std::llround(seconds_ * mixer_->sampleRate()));
  // Rounding the total instead of each step keeps the error from adding up. At 48000 Hz, steps of
  // 1/144 s reach totals of 333, 667 and 1000 frames, so they mix 333, 334 and 333.
  int64_t todo = target - frames_;
  frames_ = target;
  constexpr int kBlock = 1024;
  std::vector<float> block;
  while (todo > 0) {
    int n = int(std::min<int64_t>(todo, kBlock));
    if (capture_) {
      // Two floats per frame, left and right.
      block.resize(size_t(2 * n));
      mixer_->Mix(block.data(), n);
      captured_.insert(captured_.end(), block.begin(), block.end());
    } else {
      mixer_->Mix(nullptr, n);
    }
    todo -= n;
  }
}

AudioSystem::AudioSystem()
    : mixer_(std::make_shared<Mixer>()), device_(std::make_unique<NullAudioDevice>(mixer_)) {}

// Clears the current slot if it points here, so that Current() falls back to the headless system
// instead of a destroyed one.
AudioSystem::~AudioSystem() {
  Close();
  if (&Current() == this) SetCurrent(nullptr);
}

// The switches are read again every frame, which also sets them on a mixer that Open has just
// replaced.
void AudioSystem::LateUpdate() {
  mixer_->SetBusOn(AudioBus::Music, SoundSwitches::music);
  mixer_->SetBusOn(AudioBus::Effects, SoundSwitches::effects);
  AudioSource::SyncAll(listenerX_, listenerY_);
}

void AudioSystem::EndFrame() {
  Advance(Time::unscaledDeltaTime());
}

bool AudioSystem::Open(const AudioConfig& config) {
  Close();
  // Voices made before Open stay on the same mixer; only another rate needs a new one.
  if (mixer_->sampleRate() != config.sampleRate) {
    // Only volumes and the mute flag carry over. Voices made earlier stay on the old mixer, which
    // the new device doesn't play, so a change of rate belongs before any voice is made.
    auto mixer = std::make_shared<Mixer>(config.sampleRate);
    mixer->SetMasterVolume(mixer_->masterVolume());
    mixer->SetBusVolume(AudioBus::Music, mixer_->busVolume(AudioBus::Music));
    mixer->SetBusVolume(AudioBus::Effects, mixer_->busVolume(AudioBus::Effects));
    mixer->SetMuted(mixer_->muted());
    mixer_ = std::move(mixer);
  }
  if (!config.headless) {
    std::string error;
    // A failed open leaves device_ null. The null device below must replace it before Advance or
    // nullDevice uses the pointer.
    device_ = OpenSdlAudioDevice(mixer_, config, error);
    if (device_) return true;
    Log::Warning("AUDIO: no sound device (" + error + "); running silent");
  }
  device_ = std::make_unique<NullAudioDevice>(mixer_);
  return false;
}

void AudioSystem::Close() {
  // The device stops calling the mixer before it goes; voices keep the mixer alive themselves.
  device_ = std::make_unique<NullAudioDevice>(mixer_);
}

NullAudioDevice* AudioSystem::nullDevice() {
  return device_->isNull() ? static_cast<NullAudioDevice*>(device_.get()) : nullptr;
}

namespace {
AudioSystem*& CurrentSlot() {
  static AudioSystem* current = nullptr;
  return current;
}
}  // namespace

AudioSystem& AudioSystem::Current() {
  static AudioSystem headless;
  AudioSystem* s = CurrentSlot();
  return s ? *s : headless;
}

// The result is never null: with nothing set it is the headless default, and passing it back later
// restores the same behaviour.
AudioSystem* AudioSystem::SetCurrent(AudioSystem* system) {
  AudioSystem* previous = &Current();
  CurrentSlot() = system;
  return previous;
}

void RegisterAudioLoaders() {
  Resources::RegisterLoader<AudioClip>([](const std::string& path, std::string& error) {
    std::filesystem::path file = Resources::Find(path, {".sfx", ".score", ""});
    if (file.empty()) {
      error = "no audio description \"" + path + "\" (.sfx or .score) under the asset roots";
      return std::shared_ptr<AudioClip>();
    }
    return LoadAudioClip(file, error);
  });
}

// With a range of 1 to 20, a distance of 10.5 gives 1 - 9.5 / 19 = 0.5. When maxDistance isn't
// above minDistance, the gain drops straight from 1 to 0 past minDistance, and the division by
// zero is never reached.
float DistanceGain(float distance, float minDistance, float maxDistance) {
  if (distance <= minDistance) return 1.0f;
  if (distance >= maxDistance || maxDistance <= minDistance) return 0.0f;
  return 1.0f - (distance - minDistance) / (maxDistance - minDistance);
}

}  // namespace sd
