// The engine's audio: one mixer on an output device. The real device is SDL's audio output
// (float, stereo, 48 kHz), mixed on SDL's callback thread. Headless, a null device plays
// nothing and the frame loop calls Advance(seconds) each frame, so play positions and playing
// flags move exactly with frame time. Also holds the listener position for distance fall-off.
// Depends on: Mixer; SDL2 (private, in the device backend only).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/core/EngineSystem.h"

namespace sd {

struct AudioConfig {
  bool headless = false;    // true: the null device, never the sound card
  int sampleRate = 48000;   // frames per second
  int bufferFrames = 1024;  // device buffer (about 21 ms at 48 kHz)
};

// Where mixed frames go.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // True for a device that plays nothing and is moved on by Advance.
  virtual bool isNull() const = 0;
  // Frame-loop time for the null device; the real device runs on its own clock and ignores it.
  virtual void Advance(double seconds) = 0;
};

// Plays nothing; mixes (or, by default, only moves positions) as the frame loop advances it.
class NullAudioDevice final : public AudioDevice {
 public:
  explicit NullAudioDevice(std::shared_ptr<Mixer> mixer) : mixer_(std::move(mixer)) {}
  bool isNull() const override { return true; }
  void Advance(double seconds) override;

  // Tests: when on, Advance really mixes and keeps the frames it made (stereo, interleaved)
  // until TakeCaptured.
  void SetCapture(bool on) { capture_ = on; }
  std::vector<float> TakeCaptured() { return std::move(captured_); }

 private:
  std::shared_ptr<Mixer> mixer_;
  double seconds_ = 0;  // advanced so far; frames follow it without drift
  int64_t frames_ = 0;
  bool capture_ = false;
  std::vector<float> captured_;
};

// Opens SDL's default output. Null with a sentence in error when there is no sound device.
std::unique_ptr<AudioDevice> OpenSdlAudioDevice(std::shared_ptr<Mixer> mixer,
                                                const AudioConfig& config, std::string& error);

// Plugged into the frame loop: after LateUpdate it applies the music and effects switches
// (SoundSwitches), pushes every audio source's settings and
// distance fall-off to its voice; at the end of the frame it advances the null device by the
// frame's unscaled time (a real device runs on its own).
class AudioSystem : public EngineSystem {
 public:
  AudioSystem();
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Opens the device. Without a usable sound device it falls back to the null device with one
  // warning line ("AUDIO: ..."); the game then runs silent. Returns true for a real device.
  bool Open(const AudioConfig& config);
  void Close();

  // Moves the null device on by `seconds` (the frame loop does it through EndFrame).
  void Advance(double seconds) { device_->Advance(seconds); }
  void LateUpdate() override;
  void EndFrame() override;

  Mixer& mixer() { return *mixer_; }
  const std::shared_ptr<Mixer>& sharedMixer() const { return mixer_; }
  bool hasSoundDevice() const { return !device_->isNull(); }
  // The null device when headless (tests capture from it), else null.
  NullAudioDevice* nullDevice();

  // Output volumes 0..1: what the settings screens expose.
  void SetMasterVolume(float v) { mixer_->SetMasterVolume(v); }
  float masterVolume() const { return mixer_->masterVolume(); }
  void SetMusicVolume(float v) { mixer_->SetBusVolume(AudioBus::Music, v); }
  float musicVolume() const { return mixer_->busVolume(AudioBus::Music); }
  void SetEffectsVolume(float v) { mixer_->SetBusVolume(AudioBus::Effects, v); }
  float effectsVolume() const { return mixer_->busVolume(AudioBus::Effects); }
  // Focus lost: everything silent while it lasts (positions go on).
  void SetFocusMuted(bool muted) { mixer_->SetMuted(muted); }
  bool focusMuted() const { return mixer_->muted(); }

  // Where the listener is (the main camera), in world units, for distance fall-off.
  void SetListenerPosition(float x, float y) {
    listenerX_ = x;
    listenerY_ = y;
  }
  float listenerX() const { return listenerX_; }
  float listenerY() const { return listenerY_; }

  // The system game code uses. Never null: before any SetCurrent it is a process-wide
  // headless system.
  static AudioSystem& Current();
  // Makes `system` current (nullptr restores the headless default). Returns the previous one.
  static AudioSystem* SetCurrent(AudioSystem* system);

 private:
  std::shared_ptr<Mixer> mixer_;
  std::unique_ptr<AudioDevice> device_;
  float listenerX_ = 0, listenerY_ = 0;
};

// Makes audio clips loadable as resources ("audio/jump" finds audio/jump.sfx or .score under
// the resource roots).
void RegisterAudioLoaders();

// Gain of a sound `distance` world units from the listener: 1 up to minDistance, falling
// linearly to 0 at maxDistance.
float DistanceGain(float distance, float minDistance, float maxDistance);

}  // namespace sd
