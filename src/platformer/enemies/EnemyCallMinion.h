// An enemy that calls helpers: at random pauses it sets a copy of its minion template on the
// ground a little in front of itself, never keeping more than numberMinionMax alive; over a pit
// it tries again a moment later.
// Depends on: platform core/physics.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Layers.h"
#include "platform/core/TypeInfoFwd.h"

namespace platformer {

class EnemyCallMinion : public sd::Behaviour {
 public:
  sd::Ref<sd::SceneObject> minion;  // the minion template
  sd::LayerMask layerAsGround;
  float delayCallMin = 3, delayCallMax = 6;
  float distanceMin = 1, distanceMax = 3;
  int numberMinionMax = 3;
  float lastCallTime = 0, delaySpawn = 0;
  bool isSpawning = false;
  std::vector<sd::Ref<sd::SceneObject>> listEnemy;

  // Not calling already, fewer than numberMinionMax alive and the pause since the last call over.
  bool CanCallMinion() const;
  // Sets one minion on the ground in front (the call animation's event).
  void CallMinion(bool isFacingRight);
  // How many of the called minions are still active in the level.
  int numberEnemyLive() const;

  static void Describe(sd::TypeInfo<EnemyCallMinion>& t);

  void Start() override;

 private:
  sd::Routine CallRoutine(bool isFacingRight);
  // Places a minion when there is ground below a spot in front; false over a pit.
  bool TryPlaceMinion(bool isFacingRight);
};

}  // namespace platformer
