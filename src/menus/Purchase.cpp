// Coin purchase.
#include "menus/Purchase.h"

#include <climits>

#include "menus/NotEnoughCoins.h"
#include "platform/core/Log.h"
#include "platform/storage/Settings.h"
#include "platformer/GlobalValue.h"

namespace menus {

// Trades saved coins for one item, which the caller's function adds. Purchase tests the room first
// and the coins second, and stores nothing until both pass; each refusal opens its popup, if there
// is one, and returns false.
bool HasRoom(int stock) {
  return stock < INT_MAX;
}

bool HasDartRoom() {
  return platformer::GlobalValue::Bullets() < platformer::GlobalValue::getDartLimited();
}

bool Purchase(int price, const std::function<void()>& addOne, bool hasRoom) {
  if (!hasRoom) {
    if (NotEnoughCoins::Instance) NotEnoughCoins::Instance->ShowRefusal(kFullTitle);
    sd::Log::Info("SHOP: the stock is full; nothing bought");
    return false;
  }
  const int left = platformer::GlobalValue::SavedCoins() - price;
  // Exactly enough is enough: 50 coins at price 50 leave 0 and buy, while 49 leave -1 and are
  // refused.
  if (left < 0) {
    if (NotEnoughCoins::Instance) NotEnoughCoins::Instance->ShowUp();
    return false;
  }
  sd::Settings::Current().SetInt(platformer::GlobalValue::Coins, left);
  addOne();
  using platformer::GlobalValue;
  // Logged after addOne, so the line reads back the new coins and stock.
  sd::Log::Info("SHOP: bought for " + std::to_string(price) + "; coins " +
                std::to_string(GlobalValue::SavedCoins()) + ", lives " +
                std::to_string(GlobalValue::SaveLives()) + ", darts " +
                std::to_string(GlobalValue::Bullets()) + ", power darts " +
                std::to_string(GlobalValue::powerBullet()) + ", god items " +
                std::to_string(GlobalValue::storeGod()));
  return true;
}

}  // namespace menus
