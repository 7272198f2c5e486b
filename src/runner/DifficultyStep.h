// One step of the runner's difficulty ramp: after `time` seconds of run time the global time
// scale becomes `timeScale`. A plain record listed in the scene.
#pragma once

#include "platform/core/TypeInfoFwd.h"

namespace runner {

struct DifficultyStep {
  float time = 0;       // run seconds (unscaled) after which the step applies
  float timeScale = 1;  // global time scale set when it applies

  static void Describe(sd::TypeInfo<DifficultyStep>& t);
};

}  // namespace runner
