// A point in a level where the music changes: the first time the character enters the trigger,
// the level music becomes gameMusic, looping.
// Depends on: platformer Player, SoundManager.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace platformer {

class ChangeGameMusic : public sd::Behaviour {
 public:
  std::shared_ptr<sd::AudioClip> gameMusic;
  bool isWorked = false;

  static void Describe(sd::TypeInfo<ChangeGameMusic>& t);

  void OnTriggerEnter(sd::Collider& other) override;
};

}  // namespace platformer
