// The trigger that starts a boss fight.
#include "hazards/platformer/BossTrigger.h"

#include "platform/core/Reflection.h"

#include "platform/physics/Collider.h"

namespace hazards {

void BossTrigger::Describe(sd::TypeInfo<BossTrigger>& t) {
  t.Field("onBossTrigger", &BossTrigger::onBossTrigger);
}

void BossTrigger::OnTriggerEnter(sd::Collider& other) {
  if (other.gameObject().CompareTag("Player")) onBossTrigger.Invoke();
}

}  // namespace hazards
