// Spring.
#include "platformer/pieces/Spring.h"

#include "platform/core/Reflection.h"
#include "platformer/GameManager.h"
#include "platformer/Player.h"
#include "platformer/SoundManager.h"

namespace platformer {

// Answers a stand event by launching the game's current player, not the object passed in, and then
// plays the optional animation and the sound. Without a GameManager or player nothing happens.
void Spring::Describe(sd::TypeInfo<Spring>& t) {
  t.Field("pushUp", &Spring::pushUp)
      .Field("soundEffect", &Spring::soundEffect)
      .Field("centerOffset", &Spring::centerOffset)
      .Field("soundEffectVolume", &Spring::soundEffectVolume);
}

void Spring::Awake() {
  anim = GetComponent<sd::Animator>();
}

void Spring::StandOnEvent(sd::SceneObject*) {
  Player* character = GameManager::Instance ? GameManager::Instance->Player.get() : nullptr;
  if (!character) return;
  // Passing the present x velocity back in keeps the run; only the vertical part is replaced by
  // pushUp.
  character->SetForce(sd::Vec2{character->velocity.x, pushUp}, true);
  if (anim) anim->SetTrigger("push");
  SoundManager::PlaySfx(soundEffect, soundEffectVolume);
}

}  // namespace platformer
