// Coin purchase.
#include "menus/Purchase.h"

#include "menus/NotEnoughCoins.h"
#include "platform/core/Log.h"
#include "platform/storage/Settings.h"
#include "platformer/GlobalValue.h"

namespace menus {

// Charges the price and then adds the item through the caller's addOne, which must hold a
// callable. The balance is worked out first, so a shortfall returns before anything is stored: 80
// coins against 100 gives -20 and is refused, while 100 against 100 gives 0 and is bought.
bool Purchase(int price, const std::function<void()>& addOne) {
  const int left = platformer::GlobalValue::SavedCoins() - price;
  if (left < 0) {
    if (NotEnoughCoins::Instance) NotEnoughCoins::Instance->ShowUp();
    return false;
  }
  sd::Settings::Current().SetInt(platformer::GlobalValue::Coins, left);
  addOne();
  using platformer::GlobalValue;
  // The totals are read after addOne has run, so the line already counts the new item.
  sd::Log::Info("SHOP: bought for " + std::to_string(price) + "; coins " +
                std::to_string(GlobalValue::SavedCoins()) + ", lives " +
                std::to_string(GlobalValue::SaveLives()) + ", darts " +
                std::to_string(GlobalValue::Bullets()) + ", power darts " +
                std::to_string(GlobalValue::powerBullet()) + ", god items " +
                std::to_string(GlobalValue::storeGod()));
  return true;
}

}  // namespace menus
