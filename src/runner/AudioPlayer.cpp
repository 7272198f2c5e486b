// The run scenes' sound service.
#include "runner/AudioPlayer.h"

#include "platform/core/Reflection.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace runner {

// Both play methods take the same path: AddSource puts a configured source on this object, the
// caller starts it, and RemoveWhenFinished checks it frame by frame and destroys it once it has
// stopped. Callers find the service through the static instance pointer.
void AudioPlayer::Describe(sd::TypeInfo<AudioPlayer>& t) {
  t.Field("buttonClickSound", &AudioPlayer::buttonClickSound)
      .Method("PlayButtonSound", &AudioPlayer::PlayButtonSound);
}

void AudioPlayer::Awake() {
  instance = this;
}

void AudioPlayer::OnDestroy() {
  // Callers reach the player through `instance`; it must not outlive the scene.
  if (instance == this) instance = nullptr;
}

void AudioPlayer::Play(std::shared_ptr<sd::AudioClip> clip, float volume, float pitch) {
  if (!clip) {
    sd::Log::Warning("AudioPlayer: Play was asked for without a clip; nothing played");
    return;
  }
  sd::AudioSource& source = AddSource(std::move(clip), volume);
  source.pitch = pitch;
  source.Play();
  // Has to come after Play: the routine tests isPlaying before its first wait, so a source not yet
  // started would count as finished and be destroyed.
  StartRoutine(RemoveWhenFinished(&source));
}

void AudioPlayer::PlayButtonSound(float volume) {
  if (!buttonClickSound) {
    sd::Log::Warning("AudioPlayer: buttonClickSound is not set; no button sound played");
    return;
  }
  sd::AudioSource& source = AddSource(buttonClickSound, volume);
  source.Play();
  StartRoutine(RemoveWhenFinished(&source));
}

sd::AudioSource& AudioPlayer::AddSource(std::shared_ptr<sd::AudioClip> clip, float volume) {
  auto& source = gameObject().AddComponent<sd::AudioSource>();
  source.playOnAwake = false;
  source.clip = std::move(clip);
  source.volume = volume;
  return source;
}

sd::Routine AudioPlayer::RemoveWhenFinished(sd::Ref<sd::AudioSource> source) {
  // The reference is tested again after each wait, so the routine ends without touching the source
  // once the reference is empty.
  while (source) {
    if (!source->isPlaying()) {
      sd::Destroy(source.get());
      co_await sd::NextFrame{};
      co_return;
    }
    co_await sd::NextFrame{};
  }
}

}  // namespace runner
