// Base of the UI controls that take touches (Button, Slider, TextInput): the interactable switch,
// the normal / pressed / disabled looks laid as a tint over the target graphic, and the pointer
// calls that UiSystem makes while a finger holds the control.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/ui/Graphic.h"

namespace sd {

class Selectable : public Behaviour {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // unset: the first graphic on this object
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Its own switch, active and enabled, and no canvas group above it turned interaction off.
  bool IsInteractable() const;
  bool isHeld() const { return held_; }
  // Held by a finger that is still over it: the pressed look.
  bool isPressed() const { return held_ && inside_; }
  // Some finger (or the mouse) is over it, held or not.
  bool isHovered() const { return hoverCount_ > 0; }

  // ---- called by UiSystem ----
  void ApplyLook();
  void BeginPress(Vec2 screenPos);
  void MovePress(Vec2 screenPos, bool inside);
  void EndPress(Vec2 screenPos, bool inside);
  void CancelPress();
  void PointerEnter();
  void PointerExit();
  // A control that follows the finger itself (a slider) keeps a drag that would otherwise scroll
  // the enclosing scroll view.
  virtual bool TakesDrag() const { return false; }
  // Refreshes what the control shows from its fields before layout and drawing.
  virtual void SyncLook() {}

  static void Describe(TypeInfo<Selectable>& t);

 protected:
  virtual void OnPointerDown(Vec2) {}
  virtual void OnPointerDrag(Vec2) {}
  virtual void OnPointerUp(Vec2, bool /*inside*/) {}
  virtual void OnPointerCancel() {}
  virtual void OnPointerEnter() {}
  virtual void OnPointerExit() {}
  // The tint while usable and not pressed (a focused text field shows its focus here).
  virtual Color NormalLook() const { return normalColor; }
  void OnDisable() override;

 private:
  Graphic* LookTarget() const;
  bool held_ = false;
  bool inside_ = false;
  int hoverCount_ = 0;
};

}  // namespace sd
