// The level key: taken by the character, it sets GameManager's key flag.
// Depends on: platformer GameManager, Player, SoundManager.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace platformer {

class KeyItem : public sd::Behaviour {
 public:
  std::shared_ptr<sd::AudioClip> sound;
  sd::Ref<sd::SceneObject> effect;

  static void Describe(sd::TypeInfo<KeyItem>& t);

  void OnTriggerEnter(sd::Collider& other) override;
};

}  // namespace platformer
