// Stepped rotation.
#include "presentation/AutoRotateStep.h"

#include <algorithm>

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

namespace presentation {

// Runs one endless routine that sweeps the target by angleStep, rests for rate seconds and
// repeats. It ends once the target is gone, and does not start without one.
void AutoRotateStep::Describe(sd::TypeInfo<AutoRotateStep>& t) {
  t.Field("delayOnStart", &AutoRotateStep::delayOnStart)
      .Field("rate", &AutoRotateStep::rate)
      .Field("angleStep", &AutoRotateStep::angleStep)
      .Field("target", &AutoRotateStep::target)
      .Field("speedRotate", &AutoRotateStep::speedRotate);
}

void AutoRotateStep::Start() {
  if (target) StartRoutine(Turn());
}

sd::Routine AutoRotateStep::Turn() {
  co_await sd::Seconds{delayOnStart};
  while (target) {
    const float from = target->eulerAngles().z;
    const float to = from + angleStep;
    float p = 0;
    while (p < 1 && target) {
      // Capping at 1 makes the last frame land exactly on the step's end. At speedRotate 10 a
      // sweep takes about 0.1 seconds.
      p = std::min(p + sd::Time::deltaTime() * speedRotate, 1.0f);
      target->SetEulerAngles({0, 0, from + (to - from) * p});
      co_await sd::NextFrame{};
    }
    co_await sd::Seconds{rate};
  }
}

}  // namespace presentation
