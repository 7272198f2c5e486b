// The throw effect of a dart-throw menu button: plays its sound, and when its animation says the
// dart has arrived (Hit) it bursts, shakes the screen and goes; going hands the turn back to the
// dart-throw referee.
// Depends on: platform fx, platformer DartButtonManager, SoundManager.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace platformer {

class DartChooseUiFx : public sd::Behaviour {
 public:
  float callFunctionDelay = 0.15f;
  sd::Ref<sd::SceneObject> hitFX;
  std::shared_ptr<sd::AudioClip> startSound, hitSound;

  void Hit();

  static void Describe(sd::TypeInfo<DartChooseUiFx>& t);

  void Start() override;
  void OnDisable() override;
};

}  // namespace platformer
