// One end of a teleport pair.
#include "hazards/platformer/TeleportPoint.h"

#include "hazards/platformer/Teleport.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"
#include "platformer/GameManager.h"
#include "platformer/Player.h"

namespace hazards {

// Filters what enters the trigger, so that only an object with a Player component, while the
// game's player is playing, reaches the shared Teleport.
void TeleportPoint::Describe(sd::TypeInfo<TeleportPoint>& t) {
  t.Field("Teleport", &TeleportPoint::Teleport);
}

void TeleportPoint::OnTriggerEnter(sd::Collider& other) {
  if (!Teleport) return;
  const auto* game = platformer::GameManager::Instance;
  if (!game || !game->Player || !game->Player->isPlaying) return;
  if (!other.gameObject().GetComponent<platformer::Player>()) return;
  // Passes this point's position, not the character's, because OtherEnd recognises an end only at
  // a distance below 1e-5.
  Teleport->TeleportPlayer(transform().position());
}

}  // namespace hazards
