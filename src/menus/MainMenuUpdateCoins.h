// The home scene's coin counter.
// Depends on: platform ui, platformer GlobalValue.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Text.h"

namespace menus {

class MainMenuUpdateCoins : public sd::Behaviour {
 public:
  sd::Ref<sd::Text> coins;

  static void Describe(sd::TypeInfo<MainMenuUpdateCoins>& t);

  void OnEnable() override;
  void Update() override;

 private:
  void ShowCoins();
};

}  // namespace menus
