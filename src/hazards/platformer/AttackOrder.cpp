// The attack order step's fields, and the move names scene data uses.
#include "hazards/platformer/AttackOrder.h"

#include "platform/core/Reflection.h"

#include "hazards/platformer/AttacksNames.h"

namespace hazards {

void AttackOrder::Describe(sd::TypeInfo<AttackOrder>& t) {
  t.Field("delayMin", &AttackOrder::delayMin)
      .Field("delayMax", &AttackOrder::delayMax)
      .Field("attackRandomList", &AttackOrder::attackRandomList);
}

}  // namespace hazards
