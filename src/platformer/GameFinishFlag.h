// The goal of a level: a trigger that finishes the level when the character enters it, once.
// Depends on: platformer GameManager, Player, SoundManager.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace platformer {

class GameFinishFlag : public sd::Behaviour {
 public:
  std::shared_ptr<sd::AudioClip> sound;

  static void Describe(sd::TypeInfo<GameFinishFlag>& t);

  void OnTriggerEnter(sd::Collider& other) override;
};

}  // namespace platformer
