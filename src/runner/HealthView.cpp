// Heart icons of the runner's extra lives.
#include "runner/HealthView.h"

#include "platform/core/Reflection.h"

#include "platform/core/Log.h"

namespace runner {

void HealthView::Describe(sd::TypeInfo<HealthView>& t) {
  t.Field("hearts", &HealthView::hearts)
      .Field("currentMaxActiveIndex", &HealthView::currentMaxActiveIndex)
      .Method("IncreaseHealth", &HealthView::IncreaseHealth)
      .Method("ReduceHealth", &HealthView::ReduceHealth);
}

bool HealthView::IsHeart(int index) const {
  return index >= 0 && static_cast<size_t>(index) < hearts.size();
}

// The row and the lives are set up independently in the scene; a row too short for them is
// reported and left as it is instead of reaching past its end.
void HealthView::IncreaseHealth() {
  if (!IsHeart(currentMaxActiveIndex + 1)) {
    sd::Log::Warning("HealthView: no heart left to show after index " +
                     std::to_string(currentMaxActiveIndex));
    return;
  }
  ++currentMaxActiveIndex;
  if (hearts[currentMaxActiveIndex]) hearts[currentMaxActiveIndex]->SetActive(true);
}

void HealthView::ReduceHealth() {
  if (!IsHeart(currentMaxActiveIndex)) {
    sd::Log::Warning("HealthView: no heart to hide at index " +
                     std::to_string(currentMaxActiveIndex));
    return;
  }
  if (hearts[currentMaxActiveIndex]) hearts[currentMaxActiveIndex]->SetActive(false);
  --currentMaxActiveIndex;
}

}  // namespace runner
