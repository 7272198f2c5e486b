// Activation and reset of the troll fight.
#include "hazards/Boss1Manager.h"

#include "platform/core/Reflection.h"

namespace hazards {

void Boss1Manager::Describe(sd::TypeInfo<Boss1Manager>& t) {
  t.Base<RunnerBossManager>();
}

}  // namespace hazards
