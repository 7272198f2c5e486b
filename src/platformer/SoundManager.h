// The platformer's audio facade, one per scene: a looping music source and an effects source,
// both added to its object when it is created. Every operation is class-level and acts on the
// live Instance (nothing plays without one).
// Depends on: platform core, audio.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace platformer {

class SoundManager : public sd::Behaviour {
 public:
  using Clip = std::shared_ptr<sd::AudioClip>;
  static inline SoundManager* Instance = nullptr;

  Clip beginSoundInMainMenu, musicsMenu;
  float musicMenuVolume = 0.5f;
  Clip musicWorldChoose, musicLevelChoose, musicsGame;
  float musicsGameVolume = 0.5f;
  Clip musicFinishPanel;
  Clip soundPurchased, soundUpgrade, soundNotEnoughCoin, soundClick, soundGamefinish, soundGameover;
  Clip soundCheckpoint, soundTimeLess, soundTimeUp;
  float soundCheckpointVolume = 0.5f, soundTimeLessVolume = 0.5f, soundTimeUpVolume = 0.5f;
  sd::Ref<sd::AudioSource> musicAudio;  // created: looping, volume 0.5
  sd::Ref<sd::AudioSource> soundFx;     // created: default settings

  static float MusicVolume();
  static void MusicVolume(float volume);
  static float SoundVolume();
  static void SoundVolume(float volume);
  static void PlaySfx(const Clip& clip, float volume = 1);
  static void PlaySfx(const std::vector<Clip>& clips, float volume = 1);
  static void PlayMusic(const Clip& clip, bool loop);
  static void PlayMusic(const Clip& clip, float volume);
  static void PlayGameMusic();
  static void PauseMusic(bool isPause);
  static void ResetMusic();
  static void Click();

  static void Describe(sd::TypeInfo<SoundManager>& t);

  void Awake() override;
  void OnDestroy() override;

 private:
  void PlayOnce(const Clip& clip, float volume);
  sd::Routine RemoveWhenDone(sd::Ref<sd::AudioSource> source);
};

}  // namespace platformer
