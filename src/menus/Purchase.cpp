// Coin purchase.
#include "menus/Purchase.h"

#include "menus/NotEnoughCoins.h"
#include "platform/storage/Settings.h"
#include "platformer/GlobalValue.h"

namespace menus {

bool Purchase(int price, const std::function<void()>& addOne) {
  const int left = platformer::GlobalValue::SavedCoins() - price;
  if (left < 0) {
    if (NotEnoughCoins::Instance) NotEnoughCoins::Instance->ShowUp();
    return false;
  }
  sd::Settings::Current().SetInt(platformer::GlobalValue::Coins, left);
  addOne();
  return true;
}

}  // namespace menus
