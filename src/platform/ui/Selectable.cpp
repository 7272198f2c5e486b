// Press tracking and the state tint of controls.
#include "platform/ui/Selectable.h"

#include "platform/core/Reflection.h"

#include <vector>

#include "platform/ui/CanvasGroup.h"

namespace sd {

// Tracks the press and hover state of a control and tints its graphic to match. A press starts
// with BeginPress and finishes with EndPress or CancelPress; the calls after BeginPress do nothing
// once the press is over. Subclasses react through the On... hooks, which run after the state has
// changed. ApplyLook reads that state and the interactable switches to choose the tint.
void Selectable::Describe(TypeInfo<Selectable>& t) {
  t.Field("interactable", &Selectable::interactable);
  t.Field("targetGraphic", &Selectable::targetGraphic);
  t.Field("normalColor", &Selectable::normalColor);
  t.Field("pressedColor", &Selectable::pressedColor);
  t.Field("disabledColor", &Selectable::disabledColor);
}

bool Selectable::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  // Read from the hierarchy each time, so a group switched off this frame counts at once.
  std::vector<CanvasGroup*> groups;
  // The walk starts at the control's own object, so a group beside it counts too. One enabled
  // group with interaction off is enough to block it.
  for (const Transform* t = &transform(); t; t = t->parent()) {
    groups.clear();
    t->gameObject().GetComponents<CanvasGroup>(groups);
    for (const CanvasGroup* g : groups)
      if (g->isActiveAndEnabled() && !g->interactable) return false;
  }
  return true;
}

Graphic* Selectable::LookTarget() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::ApplyLook() {
  Graphic* g = LookTarget();
  if (!g) return;
  if (!IsInteractable())
    g->SetTint(disabledColor);
  else
    g->SetTint(isPressed() ? pressedColor : NormalLook());
}

void Selectable::BeginPress(Vec2 screenPos) {
  held_ = true;
  inside_ = true;
  OnPointerDown(screenPos);
}

void Selectable::MovePress(Vec2 screenPos, bool inside) {
  if (!held_) return;
  inside_ = inside;
  OnPointerDrag(screenPos);
}

void Selectable::EndPress(Vec2 screenPos, bool inside) {
  if (!held_) return;
  // Cleared before the hook, so a CancelPress made from inside OnPointerUp finds nothing held and
  // does nothing.
  held_ = inside_ = false;
  OnPointerUp(screenPos, inside);
}

void Selectable::CancelPress() {
  if (!held_) return;
  held_ = inside_ = false;
  OnPointerCancel();
}

void Selectable::PointerEnter() {
  // Counts overlapping pointers: with two over the control, only the first entry and the last exit
  // reach the hooks.
  if (hoverCount_++ == 0) OnPointerEnter();
}

void Selectable::PointerExit() {
  if (hoverCount_ > 0 && --hoverCount_ == 0) OnPointerExit();
}

void Selectable::OnDisable() {
  CancelPress();
  if (hoverCount_ == 0) return;
  hoverCount_ = 0;
  OnPointerExit();
}

}  // namespace sd
