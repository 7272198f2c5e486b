// Finding the runner character's life.
#include "runner/PlayerLifeStatus.h"

#include "platform/core/World.h"

namespace runner {

// Looks the tagged character up afresh on each call and keeps no pointer, so callers get the
// component present at that moment.
const PlayerLifeStatus* PlayerLifeStatus::OfCharacter() {
  sd::SceneObject* player = sd::FindWithTag("Player");
  return player ? player->GetComponent<PlayerLifeStatus>() : nullptr;
}

bool PlayerLifeStatus::CharacterDead() {
  const PlayerLifeStatus* life = OfCharacter();
  return life && life->ReportsDead();
}

}  // namespace runner
