// A step of the difficulty ramp.
#include "runner/DifficultyStep.h"

#include "platform/core/Reflection.h"

namespace runner {

void DifficultyStep::Describe(sd::TypeInfo<DifficultyStep>& t) {
  t.Field("time", &DifficultyStep::time).Field("timeScale", &DifficultyStep::timeScale);
}

}  // namespace runner
