// The game-over panel: the attempts so far and the try-again button.
// Depends on: platform ui, platformer GlobalValue, GameManager.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/ui/Text.h"

namespace platformer {

class Menu_Gameover : public sd::Behaviour {
 public:
  sd::Ref<sd::Text> attemptTxt;

  void TryAgain();

  static void Describe(sd::TypeInfo<Menu_Gameover>& t);

  void OnEnable() override;
};

}  // namespace platformer
