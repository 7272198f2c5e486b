// Marks a UI subtree as a panel that keys and a gamepad can work: while it is the topmost live,
// interactable panel, the arrows move a focus among its usable controls, Return (a pad's A)
// presses the focused one and Escape (a pad's B) presses its `back` button. Controls inside a
// nested panel belong to that panel.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/ui/Button.h"

namespace sd {

class FocusPanel : public Behaviour {
 public:
  Ref<Button> back;                    // pressed by Escape / B; unset: the key stays with the game
  Ref<Selectable> first;               // focused when the panel comes up; unset: its first control
  Color markColor{1, 0.83f, 0.1f, 1};  // the frame drawn round the focused control
  float markWidth = 6;                 // canvas units

  static void Describe(TypeInfo<FocusPanel>& t);

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace sd
