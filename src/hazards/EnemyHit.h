// The stomp hit box under the runner character's feet: an enemy (layer "Enemy", not a "Boss")
// that enters it is destroyed at once, whatever health it has left, and the character bounces.
// Pit triggers are ignored. A stomp counts no kill.
// Depends on: platform core, physics; runner/PlayerMovement; hazards/EnemyHealth.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/physics/Collider.h"

namespace hazards {

class EnemyHit : public sd::Behaviour {
 public:
  static void Describe(sd::TypeInfo<EnemyHit>& t);

  void OnTriggerEnter(sd::Collider& other) override;

 private:
  static bool IsStompable(const sd::SceneObject& other);
  void Bounce();
};

}  // namespace hazards
