// Starts a boss fight: a collider tagged "Player" entering its trigger raises onBossTrigger,
// whose listeners the scene sets (a boss's Play, for one).
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/TypeInfoFwd.h"

namespace hazards {

class BossTrigger : public sd::Behaviour {
 public:
  sd::SceneEvent onBossTrigger;

  static void Describe(sd::TypeInfo<BossTrigger>& t);

  void OnTriggerEnter(sd::Collider& other) override;
};

}  // namespace hazards
