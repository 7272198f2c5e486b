// Coin counter.
#include "menus/MainMenuUpdateCoins.h"

#include "menus/Show.h"
#include "platformer/GlobalValue.h"

namespace menus {

// Copies the saved coin total into an optional text on each update, so the number follows
// purchases and rewards without being told.
void MainMenuUpdateCoins::Describe(sd::TypeInfo<MainMenuUpdateCoins>& t) {
  t.Field("coins", &MainMenuUpdateCoins::coins);
}

void MainMenuUpdateCoins::Update() {
  SetText(coins, std::to_string(platformer::GlobalValue::SavedCoins()));
}

}  // namespace menus
