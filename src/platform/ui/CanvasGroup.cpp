// Canvas group fields; UiSystem applies them while it walks the UI tree.
#include "platform/ui/CanvasGroup.h"

#include "platform/core/Reflection.h"

namespace sd {

void CanvasGroup::Describe(TypeInfo<CanvasGroup>& t) {
  t.Field("alpha", &CanvasGroup::alpha);
  t.Field("interactable", &CanvasGroup::interactable);
  t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace sd
