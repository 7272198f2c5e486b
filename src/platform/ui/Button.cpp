// Button press, release and click.
#include "platform/ui/Button.h"

#include "platform/core/Reflection.h"

namespace sd {

void Button::Describe(TypeInfo<Button>& t) {
  t.Base<Selectable>();
  t.Field("onClick", &Button::onClick);
  t.Field("onDown", &Button::onDown);
  t.Field("onUp", &Button::onUp);
  t.Field("onEnter", &Button::onEnter);
  t.Field("onExit", &Button::onExit);
  t.Method("Press", &Button::Press);
}

void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerDown(Vec2) {
  downSent_ = true;
  onDown.Invoke();
}

void Button::OnPointerUp(Vec2, bool inside) {
  OnPointerCancel();
  // Checked again at release: a group may have switched the button off while it was held.
  if (inside && IsInteractable()) onClick.Invoke();
}

void Button::OnPointerCancel() {
  if (!downSent_) return;
  downSent_ = false;
  onUp.Invoke();
}

}  // namespace sd
