// The run scenes' one sound service: every short sound gets an audio source of its own on this
// object, so any number overlap, and each source removes itself once its sound has finished.
// The last instance created is the one callers reach.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace runner {

class AudioPlayer : public sd::Behaviour {
 public:
  static inline AudioPlayer* instance = nullptr;

  std::shared_ptr<sd::AudioClip> buttonClickSound;  // the sound of every runner UI button

  // Plays the clip once, now, overlapping any other sound.
  void Play(std::shared_ptr<sd::AudioClip> clip, float volume, float pitch);
  // Plays buttonClickSound once at the given volume, pitch 1.
  void PlayButtonSound(float volume);

  static void Describe(sd::TypeInfo<AudioPlayer>& t);

  void Awake() override;
  void OnDestroy() override;

 private:
  sd::AudioSource& AddSource(std::shared_ptr<sd::AudioClip> clip, float volume);
  sd::Routine RemoveWhenFinished(sd::Ref<sd::AudioSource> source);
};

}  // namespace runner
