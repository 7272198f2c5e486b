// A world button of the world choice: locked while its number is above the world reached.
// Depends on: platform core/ui, platform storage.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"

namespace menus {

class MainMenu_World : public sd::Behaviour {
 public:
  int worldNumber = 1;
  sd::Ref<sd::SceneObject> Locked;

  static void Describe(sd::TypeInfo<MainMenu_World>& t);

  void Start() override;
};

}  // namespace menus
