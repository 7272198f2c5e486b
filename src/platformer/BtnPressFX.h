// A button's press look: the animator bool "holding" follows whether a finger is on the button.
// Depends on: platform render/ui.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/render/Animator.h"

namespace platformer {

class BtnPressFX : public sd::Behaviour {
 public:
  sd::Ref<sd::Animator> btnAnim;

  void OnPointerEnter();
  void OnPointerExit();

  static void Describe(sd::TypeInfo<BtnPressFX>& t);
};

}  // namespace platformer
