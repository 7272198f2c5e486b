// A spring: launches the character that stands on it up by pushUp, keeping its run and giving
// back its air jumps.
// Depends on: platformer Player, GameManager, SoundManager.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/render/Animator.h"
#include "platformer/IStandOnEvent.h"

namespace platformer {

class Spring : public sd::Behaviour, public IStandOnEvent {
 public:
  float pushUp = 0;
  std::shared_ptr<sd::AudioClip> soundEffect;
  float centerOffset = 0.2f;  // where the editor draws the push point
  float soundEffectVolume = 0.5f;
  sd::Ref<sd::Animator> anim;

  static void Describe(sd::TypeInfo<Spring>& t);

  void Awake() override;
  void StandOnEvent(sd::SceneObject* instigator) override;
};

}  // namespace platformer
