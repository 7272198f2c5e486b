// Sound near the character.
#include "platformer/PlaySoundWhenPlayerInRange.h"

#include <cmath>

#include "platform/core/Reflection.h"
#include "platformer/GameManager.h"
#include "platformer/Player.h"

namespace platformer {

namespace {
// Keeps a looping sound playing all the time and makes it heard or silent through its volume
// alone. Start creates the source and a repeating check, which asks the virtual AudibleVolume for
// the level, so a derived class changes the rule without touching the audio setup.
constexpr float kCheckInterval = 0.1f;
}  // namespace

void PlaySoundWhenPlayerInRange::Describe(sd::TypeInfo<PlaySoundWhenPlayerInRange>& t) {
  t.Field("volume", &PlaySoundWhenPlayerInRange::volume)
      .Field("movingSound", &PlaySoundWhenPlayerInRange::movingSound)
      .Field("playDistancePlayer", &PlaySoundWhenPlayerInRange::playDistancePlayer);
}

void PlaySoundWhenPlayerInRange::Start() {
  auto& source = gameObject().AddComponent<sd::AudioSource>();
  source.playOnAwake = false;
  source.clip = movingSound;
  source.pitch = 1;
  source.Play();
  source.loop = true;
  // Starts silent; the first check decides whether it is heard.
  source.volume = 0;
  soundScr = &source;
  // Both the name and the volume rule are virtual, so a derived class gets its own check from this
  // same call.
  CallRepeating(CheckName(), 0, kCheckInterval, [this] { Check(); });
}

// Callers must test found: the zero vector returned without a character is not a real position.
sd::Vec3 PlaySoundWhenPlayerInRange::CharacterPosition(bool& found) const {
  const Player* character = GameManager::Instance ? GameManager::Instance->Player.get() : nullptr;
  found = character != nullptr;
  return found ? character->transform().position() : sd::Vec3{};
}

float PlaySoundWhenPlayerInRange::AudibleVolume() {
  bool found = false;
  const sd::Vec3 c = CharacterPosition(found);
  if (!found) return 0;
  const sd::Vec3 p = transform().position();
  const float dx = c.x - p.x, dy = c.y - p.y, dz = c.z - p.z;
  // The limit is exclusive: at exactly playDistancePlayer the sound is silent. There is no fading,
  // only full volume or none.
  return std::sqrt(dx * dx + dy * dy + dz * dz) < playDistancePlayer ? volume : 0;
}

void PlaySoundWhenPlayerInRange::Check() {
  if (soundScr) soundScr->volume = AudibleVolume();
}

}  // namespace platformer
