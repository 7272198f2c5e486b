// The save-me panel of a level. It offers no choice: the moment it is shown it ends the game over
// (the final branch, without a second attempt), resets the time scale, asks the menus to close it
// and removes itself.
// Depends on: platformer GameManager, MenuManager.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace platformer {

class SaveMePanel : public sd::Behaviour {
 public:
  static void Describe(sd::TypeInfo<SaveMePanel>& t);

  void OnEnable() override;
};

}  // namespace platformer
