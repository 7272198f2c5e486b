// A push button: a finger that goes down on it and lifts over it again clicks it. A click calls
// the onClick listeners (operations by name wired in scene data, callbacks added in code); onDown
// and onUp serve hold-to-act buttons (move, jump) that act on press and release; onEnter and
// onExit tell a press effect when a finger is over the button.
#pragma once

#include "platform/core/SceneEvent.h"
#include "platform/ui/Selectable.h"

namespace sd {

class Button : public Selectable {
 public:
  SceneEvent onClick;
  SceneEvent onDown;   // a finger went down on the interactable button
  SceneEvent onUp;     // that finger lifted, left for a scroll, or the button went away
  SceneEvent onEnter;  // the first finger came over it (went down on it or slid onto it)
  SceneEvent onExit;   // the last finger over it lifted or slid off, or the button went away

  // Clicks from code or data, as a finger would (nothing when not interactable).
  void Press();

  static void Describe(TypeInfo<Button>& t);

 protected:
  void OnPointerDown(Vec2 screenPos) override;
  void OnPointerUp(Vec2 screenPos, bool inside) override;
  void OnPointerCancel() override;
  void OnPointerEnter() override { onEnter.Invoke(); }
  void OnPointerExit() override { onExit.Invoke(); }

 private:
  bool downSent_ = false;
};

}  // namespace sd
