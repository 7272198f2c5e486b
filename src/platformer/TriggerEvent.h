// Base of level objects that react when the platformer character's trigger touches them. The base
// does nothing; level pieces override OnContactPlayer.
#pragma once

#include "platform/core/Behaviour.h"

namespace platformer {

class TriggerEvent : public sd::Behaviour {
 public:
  virtual void OnContactPlayer() {}
};

}  // namespace platformer
