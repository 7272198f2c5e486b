// The audio source component: plays one clip on one mixer voice, with volume, pitch, loop,
// pause, play position, playing flag, music/effects output and optional 2D distance fall-off
// from the listener. Fields are plain data (scene files set them); the audio system pushes them
// to the voice once per frame, and every operation below pushes them at once.
// Depends on: sd_core (Behaviour, reflection), Mixer, AudioSystem.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"

namespace sd {

class TypeRegistry;
template <class T>
class TypeInfo;
template <class E>
struct EnumMembers;
template <>
struct EnumMembers<AudioBus> {
  static constexpr std::pair<const char*, AudioBus> list[] = {{"Effects", AudioBus::Effects},
                                                              {"Music", AudioBus::Music}};
};

class AudioSource : public Behaviour {
 public:
  std::shared_ptr<AudioClip> clip;  // what plays; changing it stops the source
  float volume = 1.0f;              // 0..1
  float pitch = 1.0f;               // speed factor: 2 plays twice as fast, an octave up
  bool loop = false;
  bool playOnAwake = true;  // plays whenever the source becomes enabled
  bool mute = false;
  AudioBus output = AudioBus::Effects;  // which of the settings' volumes applies
  float spatialBlend = 0.0f;            // 0: heard the same everywhere; 1: by distance
  float minDistance = 1.0f;             // world units; full volume up to here
  float maxDistance = 20.0f;            // world units; silent from here on

  AudioSource();
  ~AudioSource() override;

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;
  // Play position in seconds of the clip; may be set before Play (it starts from there).
  float time() const;
  void SetTime(float seconds);

  static void Describe(TypeInfo<AudioSource>& t);

  // Pushes every enabled source's fields to its voice (the audio system, once a frame).
  static void SyncAll(float listenerX, float listenerY);

  void OnEnable() override;
  void OnDisable() override;

 private:
  AudioVoice& voice();
  // Pushes the fields to the voice; the clip first, since position needs it.
  void Sync(float listenerX, float listenerY);
  void SyncNow();

  AudioVoice voice_;
  std::shared_ptr<AudioClip> voiceClip_;  // the clip the voice holds
  static std::vector<AudioSource*>& Live();
};

// Registers AudioSource by its scene type name and the audio clip loader for resources.
void RegisterAudioComponents(TypeRegistry& registry);

}  // namespace sd
