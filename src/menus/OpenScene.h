// A button that opens a named scene with no level chosen (from the home scene through its loading
// screen, elsewhere at once).
// Depends on: menus MainMenuHomeScene, platformer GlobalValue.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"

namespace menus {

class OpenScene : public sd::Behaviour {
 public:
  std::string sceneName = "scene name";

  void Open();

  static void Describe(sd::TypeInfo<OpenScene>& t);
};

}  // namespace menus
