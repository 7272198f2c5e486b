// One upgrade row of the shop: the levels of an item of the character with their prices and
// powers, a row of level dots and the upgrade button.
// Depends on: platform core/ui, platformer GlobalValue, SoundManager.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platformer/GlobalValue.h"

namespace menus {

// One level of an upgrade: its price and the item's power once it is bought.
struct UpgradeValue {
  int price = 100;
  float power = 1;
  static void Describe(sd::TypeInfo<UpgradeValue>& t);
};

class UpgradeItemUI : public sd::Behaviour {
 public:
  platformer::UPGRADE_ITEM_TYPE upgradeType = platformer::UPGRADE_ITEM_TYPE::sword;
  std::string itemName = "ITEM NAME";
  int maxUpgrade = 0;
  std::vector<UpgradeValue> itemUpgrade;
  std::vector<sd::Ref<sd::Image>> upgradeDots;
  std::shared_ptr<sd::Sprite> dotImageOn, dotImageOff;
  sd::Ref<sd::Text> nameTxt, extraTxt, coinTxt;
  int coinPrice = 1;
  sd::Ref<sd::Button> upgradeButton;
  int nextUpgradeLevel = 0;

  // The storage name of an item: the name of its type value.
  static std::string ItemName(platformer::UPGRADE_ITEM_TYPE type);

  void Upgrade();
  void UpdateStatus();
  void SetDots(int number);

  static void Describe(sd::TypeInfo<UpgradeItemUI>& t);

  void Start() override;
};

}  // namespace menus

template <>
struct sd::EnumMembers<platformer::UPGRADE_ITEM_TYPE> {
  static constexpr std::pair<const char*, platformer::UPGRADE_ITEM_TYPE> list[] = {
      {"sword", platformer::UPGRADE_ITEM_TYPE::sword},
      {"dart", platformer::UPGRADE_ITEM_TYPE::dart},
      {"dartHoler", platformer::UPGRADE_ITEM_TYPE::dartHoler},
      {"shield", platformer::UPGRADE_ITEM_TYPE::shield},
      {"doggeRecharge", platformer::UPGRADE_ITEM_TYPE::doggeRecharge}};
};
