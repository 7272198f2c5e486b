// The platformer's audio facade.
#include "platformer/SoundManager.h"

#include "platform/core/Reflection.h"

#include "platform/core/Random.h"
#include "platform/core/World.h"

namespace platformer {

// Music plays on one lasting source, while each effect gets a temporary source that a routine
// removes. No function here plays a clip on soundFx: its volume is the master level that PlaySfx
// multiplies into each effect. Awake must run first, because until it sets Instance the static
// functions do nothing and the volume getters return 0. Starting a track replaces the clip on the
// music source, so tracks never overlap.
void SoundManager::Describe(sd::TypeInfo<SoundManager>& t) {
  t.Field("beginSoundInMainMenu", &SoundManager::beginSoundInMainMenu)
      .Field("musicsMenu", &SoundManager::musicsMenu)
      .Field("musicMenuVolume", &SoundManager::musicMenuVolume)
      .Field("musicWorldChoose", &SoundManager::musicWorldChoose)
      .Field("musicLevelChoose", &SoundManager::musicLevelChoose)
      .Field("musicsGame", &SoundManager::musicsGame)
      .Field("musicsGameVolume", &SoundManager::musicsGameVolume)
      .Field("musicFinishPanel", &SoundManager::musicFinishPanel)
      .Field("soundPurchased", &SoundManager::soundPurchased)
      .Field("soundUpgrade", &SoundManager::soundUpgrade)
      .Field("soundNotEnoughCoin", &SoundManager::soundNotEnoughCoin)
      .Field("soundClick", &SoundManager::soundClick)
      .Field("soundGamefinish", &SoundManager::soundGamefinish)
      .Field("soundGameover", &SoundManager::soundGameover)
      .Field("soundCheckpoint", &SoundManager::soundCheckpoint)
      .Field("soundTimeLess", &SoundManager::soundTimeLess)
      .Field("soundTimeUp", &SoundManager::soundTimeUp)
      .Field("soundCheckpointVolume", &SoundManager::soundCheckpointVolume)
      .Field("soundTimeLessVolume", &SoundManager::soundTimeLessVolume)
      .Field("soundTimeUpVolume", &SoundManager::soundTimeUpVolume);
}

void SoundManager::Awake() {
  Instance = this;
  auto& music = gameObject().AddComponent<sd::AudioSource>();
  music.playOnAwake = false;
  music.loop = true;
  music.volume = 0.5f;
  music.output = sd::AudioBus::Music;
  musicAudio = &music;
  auto& fx = gameObject().AddComponent<sd::AudioSource>();
  fx.playOnAwake = false;
  soundFx = &fx;
}

void SoundManager::OnDestroy() {
  // Another manager may have taken over Instance in its own Awake; clearing it unconditionally
  // would silence that one.
  if (Instance == this) Instance = nullptr;
}

float SoundManager::MusicVolume() {
  return Instance && Instance->musicAudio ? Instance->musicAudio->volume : 0;
}
void SoundManager::MusicVolume(float volume) {
  if (Instance && Instance->musicAudio) Instance->musicAudio->volume = volume;
}
float SoundManager::SoundVolume() {
  return Instance && Instance->soundFx ? Instance->soundFx->volume : 0;
}
void SoundManager::SoundVolume(float volume) {
  if (Instance && Instance->soundFx) Instance->soundFx->volume = volume;
}

void SoundManager::PlaySfx(const Clip& clip, float volume) {
  // A null clip is skipped, so callers can pass sound fields that were left unset.
  if (!Instance || !clip) return;
  // The product is fixed when the effect starts: a master of 0.8 and a volume of 0.5 play at 0.4,
  // and a later SoundVolume call does not change it.
  Instance->PlayOnce(clip, SoundVolume() * volume);
}

void SoundManager::PlaySfx(const std::vector<Clip>& clips, float volume) {
  if (clips.empty()) return;
  // The pick relies on Range leaving out its upper bound: three clips must give index 0, 1 or 2.
  PlaySfx(clips[static_cast<size_t>(sd::Random::Range(0, static_cast<int>(clips.size())))], volume);
}

// Effects overlap: each one plays on a source of its own beside the effects source, removed when
// it has finished.
void SoundManager::PlayOnce(const Clip& clip, float volume) {
  auto& source = gameObject().AddComponent<sd::AudioSource>();
  source.playOnAwake = false;
  source.clip = clip;
  source.volume = volume;
  source.Play();
  StartRoutine(RemoveWhenDone(&source));
}

sd::Routine SoundManager::RemoveWhenDone(sd::Ref<sd::AudioSource> source) {
  while (source && source->isPlaying()) co_await sd::NextFrame{};
  // The source may have been destroyed during a wait, so the reference is tested again before use.
  if (source) sd::Destroy(source.get());
}

void SoundManager::PlayMusic(const Clip& clip, bool loop) {
  if (!Instance || !clip || !Instance->musicAudio) return;
  sd::AudioSource& music = *Instance->musicAudio;
  music.loop = loop;
  music.clip = clip;
  music.Play();
}

// Chosen when the second argument is a float. Unlike the bool overload it leaves loop as it was
// last set.
void SoundManager::PlayMusic(const Clip& clip, float /*volume: the source keeps its own*/) {
  if (!Instance || !clip || !Instance->musicAudio) return;
  Instance->musicAudio->clip = clip;
  Instance->musicAudio->Play();
}

void SoundManager::PlayGameMusic() {
  if (!Instance) return;
  PlayMusic(Instance->musicsGame, Instance->musicsGameVolume);
}

void SoundManager::PauseMusic(bool isPause) {
  // Muting leaves the clip, the volume and the playback alone, so MusicVolume still reports the
  // set level.
  if (Instance && Instance->musicAudio) Instance->musicAudio->mute = isPause;
}

void SoundManager::ResetMusic() {
  if (!Instance || !Instance->musicAudio) return;
  // Stopping first makes Play begin the current clip again from its start.
  Instance->musicAudio->Stop();
  Instance->musicAudio->Play();
}

void SoundManager::Click() {
  if (Instance) PlaySfx(Instance->soundClick, 1);
}

}  // namespace platformer
