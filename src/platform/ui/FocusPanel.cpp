// Focus panel fields; UiSystem keeps the focus and draws its mark.
#include "platform/ui/FocusPanel.h"

#include "platform/core/Reflection.h"
#include "platform/ui/UiSystem.h"

namespace sd {

void FocusPanel::Describe(TypeInfo<FocusPanel>& t) {
  t.Field("back", &FocusPanel::back);
  t.Field("first", &FocusPanel::first);
  t.Field("markColor", &FocusPanel::markColor);
  t.Field("markWidth", &FocusPanel::markWidth);
}

void FocusPanel::OnEnable() {
  if (UiSystem* ui = UiSystem::Get()) ui->PanelWentLive(true);
}

void FocusPanel::OnDisable() {
  if (UiSystem* ui = UiSystem::Get()) ui->PanelWentLive(false);
}

}  // namespace sd
