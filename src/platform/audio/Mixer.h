// The mixer: every voice summed into float stereo frames at one sample rate (48 kHz), with
// resampling for pitch, looping, pause, seek, per-voice volume and pan, and music/effects/master
// volumes, and a limiter on the sum: where voices together would pass the ceiling the whole
// output is turned down at once and comes back up smoothly, so that loud moments never clip.
// Driven either by the sound device's callback thread or, headless, by the frame loop
// (Mix with no output just moves play positions on). Main-thread calls and the mixing share one
// short mutex; mixing holds it for one device buffer (about a millisecond of work).
// Depends on: AudioClip.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace sd {

enum class AudioBus { Effects, Music };

// How a voice plays, all at once (one lock instead of one per setting).
struct VoiceParams {
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // clamped to [0.01, 8]
  bool loop = false;
  AudioBus bus = AudioBus::Effects;
  float spatialGain = 1.0f;  // distance fall-off, 0..1
  float pan = 0.0f;          // -1 left .. 1 right
};

class Mixer {
 public:
  static constexpr int kChannels = 2;                     // output is interleaved stereo
  static constexpr float kLimiterCeiling = 0.9f;          // peak the sum may reach
  static constexpr float kLimiterReleaseSeconds = 0.15f;  // gain back to full after a peak

  explicit Mixer(int sampleRate = 48000);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  int sampleRate() const { return sampleRate_; }

  // Mixes the next `frames` frames into out (2 * frames floats, overwritten) and moves every
  // playing voice on. With out == nullptr only the play positions move (headless runs).
  void Mix(float* out, int frames);

  // Output volumes, 0..1 each; a voice sounds at voice x bus x master.
  void SetMasterVolume(float v);
  float masterVolume() const;
  void SetBusVolume(AudioBus bus, float v);
  float busVolume(AudioBus bus) const;
  // Switches one output off (silent, its volume kept) or on again. Positions go on.
  void SetBusOn(AudioBus bus, bool on);
  bool busOn(AudioBus bus) const;
  // Silences everything without touching any volume (focus lost). Positions go on.
  void SetMuted(bool muted);
  bool muted() const;

  // Voices currently playing (not paused, not stopped).
  int playingCount() const;

 private:
  friend class AudioVoice;
  enum class State { Stopped, Playing, Paused };
  struct Voice;

  uint32_t Allocate();  // returns a slot index; locks
  void Release(uint32_t slot);
  Voice& At(uint32_t slot) { return *voices_[slot]; }
  void MixVoice(Voice& v, float* out, int frames);
  void Limit(float* out, int frames);

  const int sampleRate_;
  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<Voice>> voices_;
  std::vector<uint32_t> free_;
  float master_ = 1.0f;
  float bus_[2] = {1.0f, 1.0f};
  bool busOn_[2] = {true, true};
  bool muted_ = false;
  float limiterGain_ = 1.0f;
};

// One voice of the mixer: a clip and how it plays. Owned by whoever plays sound (an audio
// source); movable, not copyable; releases its voice when destroyed. All calls are main-thread
// calls. A default-constructed voice is empty and every call on it does nothing.
class AudioVoice {
 public:
  AudioVoice() = default;
  explicit AudioVoice(std::shared_ptr<Mixer> mixer);
  ~AudioVoice();
  AudioVoice(AudioVoice&& other) noexcept;
  AudioVoice& operator=(AudioVoice&& other) noexcept;
  AudioVoice(const AudioVoice&) = delete;
  AudioVoice& operator=(const AudioVoice&) = delete;

  explicit operator bool() const { return mixer_ != nullptr; }

  // Changing the clip stops the voice and puts its position to 0.
  void SetClip(std::shared_ptr<AudioClip> clip);
  std::shared_ptr<AudioClip> clip() const;

  // Play: from the set position when stopped (0 after a stop or the clip's end), from the
  // paused position when paused, from the start when already playing.
  void Play();
  void Stop();    // position back to 0
  void Pause();   // holds the position; isPlaying() is false while paused
  void Resume();  // goes on from the held position; does nothing unless paused
  bool isPlaying() const;
  bool isPaused() const;

  // Play position in seconds of the clip (pitch 2 covers 2 s of clip per second). Setting it
  // works in every state; it is clamped to [0, clip length].
  void SetTime(double seconds);
  double time() const;

  void SetVolume(float volume);  // 0..1
  float volume() const;
  void SetPitch(float pitch);  // playback speed factor, clamped to [0.01, 8]
  float pitch() const;
  void SetLoop(bool loop);
  bool loop() const;
  void SetBus(AudioBus bus);
  AudioBus bus() const;
  // Distance fall-off and stereo placement, set by whoever knows where the sound is.
  void SetSpatial(float gain, float pan);
  void SetParams(const VoiceParams& params);

 private:
  template <class F>
  auto WithVoice(F&& f) const;

  std::shared_ptr<Mixer> mixer_;
  uint32_t slot_ = 0;
};

}  // namespace sd
