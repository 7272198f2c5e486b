// The god item: starts god mode at once, or adds to the god-item stock.
// Depends on: platformer Player, GlobalValue, SoundManager.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace platformer {

class GodItemProp : public sd::Behaviour {
 public:
  bool useImmediately = true;
  int numberAddIfNoUseImmediately = 3;
  std::shared_ptr<sd::AudioClip> sound;
  bool isWorked = false;

  static void Describe(sd::TypeInfo<GodItemProp>& t);

  void OnTriggerEnter(sd::Collider& other) override;
};

}  // namespace platformer
