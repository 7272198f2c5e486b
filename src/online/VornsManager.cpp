// A day manager over the shared day allowance.
#include "online/VornsManager.h"

#include "platform/core/Reflection.h"

#include "platform/core/World.h"

namespace online {

void VornsManager::Describe(sd::TypeInfo<VornsManager>& t) {
  t.Method("MarkLevelAsCompleted", &VornsManager::MarkLevelAsCompleted)
      .Method("ResetInfo", &VornsManager::ResetInfo);
}

void VornsManager::Awake() {
  if (Instance == nullptr) {
    Instance = this;
    return;
  }
  sd::Destroy(&gameObject());
}

void VornsManager::Start() {
  // A duplicate waiting for removal must not touch the shared window.
  if (Instance != this) return;
  StartWindow();
}

void VornsManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace online
