// The magnet pickup: switches the scene's coin magnet on for timeUse seconds.
// Depends on: platformer Magnet, Player, SoundManager.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace platformer {

class MagnetItem : public sd::Behaviour {
 public:
  float timeUse = 10;
  sd::Ref<sd::SceneObject> Effect;
  std::shared_ptr<sd::AudioClip> sound;
  float soundVolume = 0.5f;

  static void Describe(sd::TypeInfo<MagnetItem>& t);

  void OnTriggerEnter(sd::Collider& other) override;
};

}  // namespace platformer
