// A purchase with the saved coins: pays the price (stored at once under the coin key) and then
// adds one of the item; with too few coins it opens the not-enough-coins popup and changes
// nothing, and a stock with no room for one more is refused the same way (the popup titled
// kFullTitle), so no coin is ever paid for nothing. Each purchase writes its line "SHOP: bought for
// P; coins C, lives L, darts D, power darts W, god items G" once it is stored. Depends on:
// platformer GlobalValue, menus NotEnoughCoins.
#pragma once

#include <functional>

namespace menus {

inline constexpr const char* kFullTitle = "No room for more";

// Room for one more in a stock counted to the int limit, and in the dart holder.
bool HasRoom(int stock);
bool HasDartRoom();

// True when bought. `hasRoom` tells whether one more of the item can be added.
bool Purchase(int price, const std::function<void()>& addOne, bool hasRoom = true);

}  // namespace menus
