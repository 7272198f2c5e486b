// Activation and reset of the third boss's fight.
#include "hazards/Boss3Manager.h"

#include "platform/core/Reflection.h"

namespace hazards {

void Boss3Manager::Describe(sd::TypeInfo<Boss3Manager>& t) {
  t.Base<RunnerBossManager>();
}

}  // namespace hazards
