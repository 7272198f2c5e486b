// One run panel at a time.
#include "runner/ModalPanels.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "runner/AdManager.h"

namespace runner {

namespace {
bool Shown(const sd::Ref<sd::SceneObject>& panel) {
  return panel && panel->activeSelf();
}
void PutAway(const sd::Ref<sd::SceneObject>& panel) {
  if (Shown(panel)) panel->SetActive(false);
}
}  // namespace

void ModalPanels::Describe(sd::TypeInfo<ModalPanels>& t) {
  t.Field("pausePanel", &ModalPanels::pausePanel);
  t.Field("offerPanel", &ModalPanels::offerPanel);
  t.Field("endPanels", &ModalPanels::endPanels);
  t.Field("adManager", &ModalPanels::adManager);
}

bool ModalPanels::AnyEndPanelShown() const {
  for (const auto& panel : endPanels)
    if (Shown(panel)) return true;
  return false;
}

// After every behaviour's Update: the panels opened this frame are settled before the next
// frame's touches are routed.
void ModalPanels::LateUpdate() {
  if (AnyEndPanelShown()) {
    PutAway(pausePanel);
    PutAway(offerPanel);
    offerPutAway_ = false;
    return;
  }
  if (Shown(pausePanel)) {
    if (Shown(offerPanel)) {
      offerPanel->SetActive(false);
      offerPutAway_ = true;
    }
    return;
  }
  if (!offerPutAway_) return;
  offerPutAway_ = false;
  if (offerPanel && adManager && adManager->isWaitingForConsent) offerPanel->SetActive(true);
}

}  // namespace runner
