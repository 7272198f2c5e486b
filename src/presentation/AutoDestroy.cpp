// Timed removal after each enabling.
#include "presentation/AutoDestroy.h"

#include "platform/core/Reflection.h"

#include "platform/core/World.h"

namespace presentation {

// Each enabling starts a routine that waits destroyAfterTime and then deactivates or destroys the
// object.
void AutoDestroy::Describe(sd::TypeInfo<AutoDestroy>& t) {
  t.Field("onlyDisactive", &AutoDestroy::onlyDisactive)
      .Field("destroyAfterTime", &AutoDestroy::destroyAfterTime);
}

void AutoDestroy::OnEnable() {
  StartRoutine(WaitThenGo());
}

sd::Routine AutoDestroy::WaitThenGo() {
  co_await sd::Seconds{destroyAfterTime};
  // Read after the wait, so a change made during it still decides the outcome.
  if (onlyDisactive) {
    gameObject().SetActive(false);
  } else {
    sd::Destroy(&gameObject());
  }
}

}  // namespace presentation
