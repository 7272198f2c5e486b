// The real output: SDL's audio device, pulling frames from the mixer on SDL's thread.
#include <SDL.h>

#include <optional>

#include "platform/audio/AudioSystem.h"

namespace sd {
namespace {

class SdlAudioDevice final : public AudioDevice {
 public:
  SdlAudioDevice(std::shared_ptr<Mixer> mixer, SDL_AudioDeviceID id)
      : mixer_(std::move(mixer)), id_(id) {}
  ~SdlAudioDevice() override {
    SDL_CloseAudioDevice(id_);  // waits for a running callback to return
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  bool isNull() const override { return false; }
  void Advance(double) override {}

  static void Callback(void* user, Uint8* stream, int bytes) {
    auto* mixer = static_cast<Mixer*>(user);
    mixer->Mix(reinterpret_cast<float*>(stream), bytes / int(sizeof(float) * Mixer::kChannels));
  }

 private:
  std::shared_ptr<Mixer> mixer_;
  SDL_AudioDeviceID id_;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenSdlAudioDevice(std::shared_ptr<Mixer> mixer,
                                                const AudioConfig& config, std::string& error) {
  // A machine without sound is asked once per process: each try costs a driver search.
  static std::optional<std::string> failure;
  if (failure) {
    error = *failure;
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = *(failure = SDL_GetError());
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = config.sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = Mixer::kChannels;
  want.samples = Uint16(config.bufferFrames);
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = mixer.get();
  // No allowed changes: SDL converts to whatever the hardware wants, the mixer always sees
  // float stereo at its own rate.
  SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (id == 0) {
    // The subsystem stays up, idle: shutting it down here would wait for SDL's device hot-plug
    // thread to notice (about a tenth of a second on ALSA) before the game could go on.
    error = *(failure = SDL_GetError());
    return nullptr;
  }
  auto device = std::make_unique<SdlAudioDevice>(std::move(mixer), id);
  SDL_PauseAudioDevice(id, 0);
  return device;
}

}  // namespace sd
