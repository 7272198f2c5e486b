// One-shot obstacle release.
#include "hazards/platformer/TriggerObstacles.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

namespace hazards {

// Holds the targets' behaviours disabled until the first contact, with listMono carrying them from
// Init to OnContactPlayer.
void TriggerObstacles::Describe(sd::TypeInfo<TriggerObstacles>& t) {
  t.Field("targets", &TriggerObstacles::targets)
      .Field("disableTargetOnStart", &TriggerObstacles::disableTargetOnStart)
      .Field("isWorked", &TriggerObstacles::isWorked)
      .Method("Init", &TriggerObstacles::Init)
      .Method("OnContactPlayer", &TriggerObstacles::OnContactPlayer);
}

void TriggerObstacles::Awake() {
  Init();
}

// Can be called again to re-arm the trigger: the list is rebuilt from empty and isWorked is
// cleared, which also overrides a value set in the scene.
void TriggerObstacles::Init() {
  listMono.clear();
  for (const auto& target : targets) {
    if (!target) continue;
    std::vector<sd::Behaviour*> found;
    target->GetComponents<sd::Behaviour>(found);
    for (sd::Behaviour* behaviour : found) {
      // Behaviours that were already disabled are listed too, so the release enables them as well.
      listMono.push_back(behaviour);
      behaviour->SetEnabled(false);
    }
    if (disableTargetOnStart) target->SetActive(false);
  }
  isWorked = false;
}

void TriggerObstacles::OnContactPlayer() {
  if (isWorked) return;
  for (const auto& target : targets)
    if (target) target->SetActive(true);
  for (const auto& behaviour : listMono)
    if (behaviour) behaviour->SetEnabled(true);
  // Later contacts do nothing until Init runs again.
  isWorked = true;
}

}  // namespace hazards
