// Base of the platformer's bosses: a scene event (a boss trigger) calls Play to start the fight.
// The order that drives a boss's moves and the screen bar it shows live in the hazards folder,
// which sees this one; they register through IBossAttackOrder and IBossHealthbar.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace platformer {

class BossManager : public sd::Behaviour {
 public:
  // Starts the fight; does nothing here.
  virtual void Play() {}

  static void Describe(sd::TypeInfo<BossManager>& t);
};

}  // namespace platformer
