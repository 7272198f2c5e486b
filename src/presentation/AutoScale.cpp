// Size pulse.
#include "presentation/AutoScale.h"

#include <algorithm>

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

namespace presentation {

// Moves a fraction from 0 to 1 and blends between the two scales with it, swapping direction at
// the end of each leg. Start picks the object to scale.
void AutoScale::Describe(sd::TypeInfo<AutoScale>& t) {
  t.Field("scaleA", &AutoScale::scaleA)
      .Field("scaleB", &AutoScale::scaleB)
      .Field("speedAB", &AutoScale::speedAB)
      .Field("speedBA", &AutoScale::speedBA)
      .Field("target", &AutoScale::target);
}

void AutoScale::Start() {
  scaled_ = target ? target.get() : &transform();
  percent = 0;
}

void AutoScale::Update() {
  if (!scaled_) return;
  // The turn takes a frame without scaling; nothing jumps, because the next leg begins at the
  // scale just reached.
  if (percent >= 1) {
    percent = 0;
    isAB = !isAB;
    return;
  }
  percent += (isAB ? speedAB : speedBA) * sd::Time::deltaTime();
  const float p = std::clamp(percent, 0.0f, 1.0f);
  const sd::Vec3 from = isAB ? scaleA : scaleB;
  const sd::Vec3 to = isAB ? scaleB : scaleA;
  scaled_->SetLocalScale(from + (to - from) * p);
}

}  // namespace presentation
