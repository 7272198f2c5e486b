// Steady spin.
#include "presentation/AutoRotate.h"

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

namespace presentation {

// Turns the object by speed times the frame time, so the rate does not depend on the frame rate.
void AutoRotate::Describe(sd::TypeInfo<AutoRotate>& t) {
  t.Field("speed", &AutoRotate::speed);
}

void AutoRotate::Update() {
  transform().Rotate(speed * sd::Time::deltaTime());
}

}  // namespace presentation
