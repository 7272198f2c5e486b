// Focus panel fields; UiSystem keeps the focus and draws its mark.
#include "platform/ui/FocusPanel.h"

#include "platform/core/Reflection.h"

namespace sd {

void FocusPanel::Describe(TypeInfo<FocusPanel>& t) {
  t.Field("back", &FocusPanel::back);
  t.Field("first", &FocusPanel::first);
  t.Field("markColor", &FocusPanel::markColor);
  t.Field("markWidth", &FocusPanel::markWidth);
}

}  // namespace sd
