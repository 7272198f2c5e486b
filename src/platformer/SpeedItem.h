// The speed item: a running-speed boost for a while, with a ghost trail.
// Depends on: platformer Player, SoundManager.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace platformer {

class SpeedItem : public sd::Behaviour {
 public:
  float mulSpeed = 1.5f;
  float time = 10;
  sd::Ref<sd::SceneObject> Effect;
  std::shared_ptr<sd::AudioClip> sound;
  bool allowShadowEffect = true;
  float soundVolume = 0.5f;

  static void Describe(sd::TypeInfo<SpeedItem>& t);

  void OnTriggerEnter(sd::Collider& other) override;
};

}  // namespace platformer
