// Coin magnet.
#include "platformer/Magnet.h"

#include "platform/core/Reflection.h"

#include "platform/physics/Collider.h"
#include "presentation/Star.h"

namespace platformer {

// Runs the magnet as a timed routine that raises isWorking, which the trigger handler checks
// before touching a coin.
void Magnet::Describe(sd::TypeInfo<Magnet>& t) {
  t.Field("icon", &Magnet::icon).Method("ActiveMagnet", &Magnet::ActiveMagnet);
}

void Magnet::Awake() {
  Instance = this;
  if (icon) icon->SetActive(false);
}

void Magnet::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void Magnet::ActiveMagnet(float timeUse) {
  // Restarts the clock instead of adding time: 10 seconds begun at 0 and again at 4 end at 14.
  // Without this, the first routine would switch the magnet off at 10.
  StopAllRoutines();
  StartRoutine(Period(timeUse));
}

sd::Routine Magnet::Period(float timeUse) {
  if (icon) icon->SetActive(true);
  isWorking = true;
  co_await sd::Seconds{timeUse};
  isWorking = false;
  if (icon) icon->SetActive(false);
}

void Magnet::OnTriggerStay(sd::Collider& other) {
  if (!isWorking || !other.gameObject().CompareTag("Coin")) return;
  other.gameObject().AddComponent<presentation::Star>();
}

}  // namespace platformer
