// A purchase with the saved coins: pays the price (stored at once under the coin key) and then
// adds one of the item; with too few coins it opens the not-enough-coins popup and changes
// nothing. Each purchase writes its line "SHOP: bought for P; coins C, lives L, darts D, power
// darts W, god items G" once it is stored.
// Depends on: platformer GlobalValue, menus NotEnoughCoins.
#pragma once

#include <functional>

namespace menus {

// True when bought.
bool Purchase(int price, const std::function<void()>& addOne);

}  // namespace menus
