// Press look.
#include "platformer/BtnPressFX.h"

#include "platform/core/Reflection.h"

namespace platformer {

// Mirrors pointer enter and exit into one animator bool; both handlers are registered by name and
// do nothing while btnAnim is unset.
void BtnPressFX::Describe(sd::TypeInfo<BtnPressFX>& t) {
  t.Field("btnAnim", &BtnPressFX::btnAnim)
      .Method("OnPointerEnter", &BtnPressFX::OnPointerEnter)
      .Method("OnPointerExit", &BtnPressFX::OnPointerExit);
}

void BtnPressFX::OnPointerEnter() {
  if (btnAnim) btnAnim->SetBool("holding", true);
}

void BtnPressFX::OnPointerExit() {
  if (btnAnim) btnAnim->SetBool("holding", false);
}

}  // namespace platformer
