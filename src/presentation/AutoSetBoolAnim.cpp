// Timed open and close.
#include "presentation/AutoSetBoolAnim.h"

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"

namespace presentation {

// Holds one on/off state, writes it to the animator and flips it in an endless routine. Start
// applies the first state silently; later flips also play a sound if the object tagged "Player" is
// near and a clip is set for the new state.
void AutoSetBoolAnim::Describe(sd::TypeInfo<AutoSetBoolAnim>& t) {
  t.Field("anim", &AutoSetBoolAnim::anim)
      .Field("boolName", &AutoSetBoolAnim::boolName)
      .Field("stateOnStart", &AutoSetBoolAnim::stateOnStart)
      .Field("delayOnStart", &AutoSetBoolAnim::delayOnStart)
      .Field("rate", &AutoSetBoolAnim::rate)
      .Field("soundOpen", &AutoSetBoolAnim::soundOpen)
      .Field("soundClose", &AutoSetBoolAnim::soundClose)
      .Field("playSoundPlayerInRange", &AutoSetBoolAnim::playSoundPlayerInRange);
}

void AutoSetBoolAnim::Start() {
  state = stateOnStart;
  Apply();
  StartRoutine(Cycle());
}

sd::Routine AutoSetBoolAnim::Cycle() {
  co_await sd::Seconds{delayOnStart};
  while (true) {
    // The rest comes before the flip, so with the defaults the first change happens 3 seconds
    // after the start and the next ones every 2 seconds.
    co_await sd::Seconds{rate};
    state = !state;
    Apply();
    if (CharacterInRange()) Play(state ? soundOpen : soundClose);
  }
}

void AutoSetBoolAnim::Apply() {
  if (anim) anim->SetBool(boolName, state);
}

// Near in both x and y: a box around the object, not a circle.
bool AutoSetBoolAnim::CharacterInRange() const {
  const sd::SceneObject* character = sd::FindWithTag("Player");
  if (!character) return false;
  const sd::Vec3 a = character->transform().position();
  const sd::Vec3 b = transform().position();
  return std::abs(a.x - b.x) < playSoundPlayerInRange &&
         std::abs(a.y - b.y) < playSoundPlayerInRange;
}

void AutoSetBoolAnim::Play(const std::shared_ptr<sd::AudioClip>& clip) {
  if (!clip) return;
  auto* source = gameObject().GetComponent<sd::AudioSource>();
  // A source is added only when a sound is first needed, then reused, so both sounds share it.
  if (!source) {
    source = &gameObject().AddComponent<sd::AudioSource>();
    source->playOnAwake = false;
  }
  source->clip = clip;
  source->Play();
}

}  // namespace presentation
