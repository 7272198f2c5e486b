// Activation and reset of the troll fight in the runner: started by a scene event (InitializeBoss),
// ended by the character's death or by the boss falling into a pit (ResetBoss). The rules are
// those of every runner boss manager (RunnerBossManager).
// Depends on: hazards::RunnerBossManager.
#pragma once

#include "hazards/RunnerBossManager.h"
#include "platform/core/TypeInfoFwd.h"

namespace hazards {

class Boss1Manager : public RunnerBossManager {
 public:
  static void Describe(sd::TypeInfo<Boss1Manager>& t);

 protected:
  const char* LogName() const override { return "Boss1Manager"; }
};

}  // namespace hazards
