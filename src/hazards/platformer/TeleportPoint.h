// One end of a teleport pair: the character entering its trigger is sent to the other end.
// Depends on: platform core/physics, platformer GameManager and Player, Teleport.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace hazards {

class Teleport;

class TeleportPoint : public sd::Behaviour {
 public:
  sd::Ref<hazards::Teleport> Teleport;  // the pair this point belongs to

  void OnTriggerEnter(sd::Collider& other) override;

  static void Describe(sd::TypeInfo<TeleportPoint>& t);
};

}  // namespace hazards
