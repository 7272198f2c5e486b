// One step of the platformer boss's attack order: a pause, then one move drawn from its list
// (an entry may repeat to weigh it). A plain record listed in the scene.
#pragma once

#include <vector>

#include "hazards/platformer/Attacks.h"
#include "platform/core/TypeInfoFwd.h"

namespace hazards {

struct AttackOrder {
  float delayMin = 1;  // shortest pause before this step, seconds
  float delayMax = 2;  // longest pause
  std::vector<Attacks> attackRandomList;

  static void Describe(sd::TypeInfo<AttackOrder>& t);
};

}  // namespace hazards
