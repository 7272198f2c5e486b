// Coin text.
#include "platformer/CoinUIUpdater.h"

#include "platform/core/Reflection.h"

#include <string>

#include "platformer/GlobalValue.h"

namespace platformer {

// Copies the level's coin count into the text at Start; nothing here polls the count, so a later
// change shows after another UpdateCoinUI call.
void CoinUIUpdater::Describe(sd::TypeInfo<CoinUIUpdater>& t) {
  t.Field("coinText", &CoinUIUpdater::coinText)
      .Method("UpdateCoinUI", &CoinUIUpdater::UpdateCoinUI);
}

void CoinUIUpdater::Start() {
  if (!coinText) coinText = GetComponent<sd::Text>();
  UpdateCoinUI();
}

void CoinUIUpdater::UpdateCoinUI() {
  if (coinText) coinText->text = std::to_string(GlobalValue::CurrentLevelCoins);
}

}  // namespace platformer
