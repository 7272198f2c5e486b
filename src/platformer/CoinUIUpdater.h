// The platformer coin text: the coin pickups of the level being played.
// Depends on: platform ui, platformer GlobalValue.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/ui/Text.h"

namespace platformer {

class CoinUIUpdater : public sd::Behaviour {
 public:
  sd::Ref<sd::Text> coinText;  // own text when unset

  void UpdateCoinUI();

  static void Describe(sd::TypeInfo<CoinUIUpdater>& t);

  void Start() override;
};

}  // namespace platformer
