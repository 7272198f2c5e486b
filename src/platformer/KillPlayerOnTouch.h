// A kill-on-touch hazard area (spikes, lava): the character dies on entering it unless it is in
// god mode and its god obstacles are "Through"; it may also remove damageable enemies
// (killEnemies) or anything at all (killAnything) that enters.
// Depends on: platformer Player, GameManager, ICanTakeDamage.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace platformer {

class KillPlayerOnTouch : public sd::Behaviour {
 public:
  bool killEnemies = false;
  bool killAnything = false;

  static void Describe(sd::TypeInfo<KillPlayerOnTouch>& t);

  void OnTriggerEnter(sd::Collider& other) override;
};

}  // namespace platformer
