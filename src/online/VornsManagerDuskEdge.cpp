// A day manager over the shared day allowance.
#include "online/VornsManagerDuskEdge.h"

#include "platform/core/Reflection.h"

#include "platform/core/World.h"

namespace online {

void VornsManagerDuskEdge::Describe(sd::TypeInfo<VornsManagerDuskEdge>& t) {
  t.Method("MarkLevelAsCompleted", &VornsManagerDuskEdge::MarkLevelAsCompleted)
      .Method("ResetInfo", &VornsManagerDuskEdge::ResetInfo);
}

void VornsManagerDuskEdge::Awake() {
  if (Instance == nullptr) {
    Instance = this;
    return;
  }
  sd::Destroy(&gameObject());
}

void VornsManagerDuskEdge::Start() {
  // A duplicate waiting for removal must not touch the shared window.
  if (Instance != this) return;
  StartWindow();
}

void VornsManagerDuskEdge::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace online
