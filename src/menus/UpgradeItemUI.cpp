// Upgrade row of the shop.
#include "menus/UpgradeItemUI.h"

#include <cmath>

#include "menus/Show.h"
#include "platformer/SoundManager.h"

namespace menus {

using platformer::GlobalValue;
using platformer::SoundManager;
using platformer::UPGRADE_ITEM_TYPE;

// Shows one upgrade row and handles the purchase of its next level. Start counts the levels and
// fills the row in; UpdateStatus reads the stored power and level through GlobalValue and caches
// the next level and its price; Upgrade spends the coins, stores the new power and level and calls
// UpdateStatus again. Start has to come first, because maxUpgrade is 0 until then and the row
// would read as fully upgraded.
void UpgradeValue::Describe(sd::TypeInfo<UpgradeValue>& t) {
  t.Field("price", &UpgradeValue::price).Field("power", &UpgradeValue::power);
}

void UpgradeItemUI::Describe(sd::TypeInfo<UpgradeItemUI>& t) {
  t.Field("upgradeType", &UpgradeItemUI::upgradeType)
      .Field("itemName", &UpgradeItemUI::itemName)
      .Field("itemUpgrade", &UpgradeItemUI::itemUpgrade)
      .Field("upgradeDots", &UpgradeItemUI::upgradeDots)
      .Field("dotImageOn", &UpgradeItemUI::dotImageOn)
      .Field("dotImageOff", &UpgradeItemUI::dotImageOff)
      .Field("nameTxt", &UpgradeItemUI::nameTxt)
      .Field("extraTxt", &UpgradeItemUI::extraTxt)
      .Field("coinTxt", &UpgradeItemUI::coinTxt)
      .Field("upgradeButton", &UpgradeItemUI::upgradeButton)
      .Method("Upgrade", &UpgradeItemUI::Upgrade);
}

// Searches the enum's member table; a value that is not listed there gives an empty name.
std::string UpgradeItemUI::ItemName(UPGRADE_ITEM_TYPE type) {
  for (const auto& [name, value] : sd::EnumMembers<UPGRADE_ITEM_TYPE>::list)
    if (value == type) return name;
  return {};
}

void UpgradeItemUI::Start() {
  maxUpgrade = static_cast<int>(itemUpgrade.size());
  SetText(nameTxt, itemName);
  UpdateStatus();
}

void UpgradeItemUI::UpdateStatus() {
  const std::string name = ItemName(upgradeType);
  // The power is cut toward zero for display, so a stored 1.9 reads as 1.
  const int power = static_cast<int>(std::trunc(GlobalValue::UpgradeItemPower(name)));
  std::string extra = upgradeType == UPGRADE_ITEM_TYPE::doggeRecharge ? "-" : "+";
  extra += std::to_string(power);
  SetText(extraTxt, extra);
  nextUpgradeLevel = GlobalValue::UpgradedItem(name);
  // The number of levels bought is also the index of the next one: with three levels, 2 bought
  // offers itemUpgrade[2], while 3 bought goes on to the MAX branch.
  if (nextUpgradeLevel < maxUpgrade) {
    coinPrice = itemUpgrade[static_cast<size_t>(nextUpgradeLevel)].price;
    SetText(coinTxt, std::to_string(coinPrice));
    SetDots(nextUpgradeLevel);
    return;
  }
  SetText(coinTxt, "MAX");
  if (upgradeButton) {
    upgradeButton->interactable = false;
    upgradeButton->gameObject().SetActive(false);
  }
  SetDots(maxUpgrade);
}

// With 5 dots, 3 levels and number 1, dot 0 gets the on sprite, dots 1 and 2 the off sprite, and
// dots 3 and 4 are disabled. Empty slots are skipped.
void UpgradeItemUI::SetDots(int number) {
  for (size_t i = 0; i < upgradeDots.size(); ++i) {
    sd::Image* dot = upgradeDots[i].get();
    if (!dot) continue;
    const int index = static_cast<int>(i);
    dot->SetEnabled(index < maxUpgrade);
    if (index < number)
      dot->sprite = dotImageOn;
    else if (index < maxUpgrade)
      dot->sprite = dotImageOff;
  }
}

void UpgradeItemUI::Upgrade() {
  const int coins = GlobalValue::SavedCoins();
  const std::string name = ItemName(upgradeType);
  const int level = GlobalValue::UpgradedItem(name);
  // The level test also keeps the index into itemUpgrade below its size.
  if (coins < coinPrice || level >= maxUpgrade) {
    if (SoundManager::Instance) SoundManager::PlaySfx(SoundManager::Instance->soundNotEnoughCoin);
    return;
  }
  if (SoundManager::Instance) SoundManager::PlaySfx(SoundManager::Instance->soundUpgrade);
  GlobalValue::SavedCoins(coins - coinPrice);
  // Index level is the entry being bought, so its power is the one the item has from now on.
  GlobalValue::UpgradeItemPower(name, itemUpgrade[static_cast<size_t>(level)].power);
  GlobalValue::UpgradedItem(name, nextUpgradeLevel + 1);
  // Moves coinPrice and nextUpgradeLevel on to the following level; the next purchase relies on
  // both.
  UpdateStatus();
}

}  // namespace menus
