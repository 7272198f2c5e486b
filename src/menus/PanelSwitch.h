// A button target that shows or hides one panel of a menu (a sub-screen with no controller of
// its own: the level map, the character choice).
// Depends on: platform core, platformer SoundManager.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"

namespace menus {

class PanelSwitch : public sd::Behaviour {
 public:
  sd::Ref<sd::SceneObject> panel;

  void Open();
  void Close();

  static void Describe(sd::TypeInfo<PanelSwitch>& t);
};

}  // namespace menus
