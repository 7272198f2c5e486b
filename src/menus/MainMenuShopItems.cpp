// Supply counter of the shop.
#include "menus/MainMenuShopItems.h"

#include "menus/Purchase.h"
#include "menus/Show.h"
#include "platform/core/Log.h"
#include "platformer/DefaultValue.h"
#include "platformer/GlobalValue.h"
#include "platformer/SoundManager.h"

namespace menus {

using platformer::DefaultValue;
using platformer::GlobalValue;

namespace {

// Sells lives, darts, power darts and god items one at a time for coins, at prices copied from
// DefaultValue. Awake copies the prices before Start writes them out, and Update rewrites the
// stock texts each frame, so a purchase needs no refresh of its own. The four buying methods hand
// Buy a price, a function that adds one and whether there is room; Purchase then decides and takes
// the coins.
bool UnlimitedDarts() {
  return DefaultValue::Instance && DefaultValue::Instance->defaultBulletMax;
}

std::string Remain(int count) {
  return "Remain: " + std::to_string(count);
}

}  // namespace

void MainMenuShopItems::Describe(sd::TypeInfo<MainMenuShopItems>& t) {
  t.Field("boughtSound", &MainMenuShopItems::boughtSound)
      .Field("boughtSoundVolume", &MainMenuShopItems::boughtSoundVolume)
      .Field("livePriceTxt", &MainMenuShopItems::livePriceTxt)
      .Field("bulletPriceTxt", &MainMenuShopItems::bulletPriceTxt)
      .Field("powerBulletPriceTxt", &MainMenuShopItems::powerBulletPriceTxt)
      .Field("godPriceTxt", &MainMenuShopItems::godPriceTxt)
      .Field("bulletTxt", &MainMenuShopItems::bulletTxt)
      .Field("powerBulletTxt", &MainMenuShopItems::powerBulletTxt)
      .Field("godItemTxt", &MainMenuShopItems::godItemTxt)
      .Field("normalBtn", &MainMenuShopItems::normalBtn)
      .Method("BuyLive", &MainMenuShopItems::BuyLive)
      .Method("BuyBullet", &MainMenuShopItems::BuyBullet)
      .Method("BuyPowerBullet", &MainMenuShopItems::BuyPowerBullet)
      .Method("BuyGodItem", &MainMenuShopItems::BuyGodItem);
}

void MainMenuShopItems::Awake() {
  const DefaultValue* defaults = DefaultValue::Instance;
  if (!defaults) return;
  livePrice = defaults->livePrice;
  bulletPrice = defaults->bulletPrice;
  powerBulletPrice = defaults->powerBulletPrice;
  godPrice = defaults->godPrice;
  // Hidden under the same flag that makes UnlimitedDarts true, when there is no dart to sell.
  Show(normalBtn, !defaults->defaultBulletMax);
}

void MainMenuShopItems::Start() {
  SetText(livePriceTxt, std::to_string(livePrice));
  SetText(bulletPriceTxt, std::to_string(bulletPrice));
  SetText(powerBulletPriceTxt, std::to_string(powerBulletPrice));
  SetText(godPriceTxt, std::to_string(godPrice));
}

void MainMenuShopItems::Update() {
  SetText(bulletTxt, UnlimitedDarts() ? "MAX" : Remain(GlobalValue::Bullets()));
  SetText(powerBulletTxt, Remain(GlobalValue::powerBullet()));
  SetText(godItemTxt, Remain(GlobalValue::storeGod()));
}

// The caller works out hasRoom before any coin is touched. The sound plays only when Purchase
// reports a sale; a refusal shows its popup from there instead.
void MainMenuShopItems::Buy(int price, const std::function<void()>& addOne, bool hasRoom) {
  if (Purchase(price, addOne, hasRoom))
    platformer::SoundManager::PlaySfx(boughtSound, boughtSoundVolume);
}

// The stock is read again when the item is added: 4 lives become 5. HasRoom refuses at the int
// limit, so the addition cannot overflow.
void MainMenuShopItems::BuyLive() {
  Buy(
      livePrice, [] { GlobalValue::SaveLives(GlobalValue::SaveLives() + 1); },
      HasRoom(GlobalValue::SaveLives()));
}

void MainMenuShopItems::BuyBullet() {
  // Unlimited darts have nothing to add: no coin is taken for them either.
  if (UnlimitedDarts()) sd::Log::Info("No Limit Bullet");
  // Unlimited darts make hasRoom false, so Purchase refuses before it looks at the coins.
  // Otherwise the dart holder decides: with a limit of 6, a fifth dart leaves room for one more
  // and a sixth does not.
  Buy(
      bulletPrice, [] { GlobalValue::Bullets(GlobalValue::Bullets() + 1); },
      !UnlimitedDarts() && HasDartRoom());
}

void MainMenuShopItems::BuyPowerBullet() {
  Buy(
      powerBulletPrice, [] { GlobalValue::powerBullet(GlobalValue::powerBullet() + 1); },
      HasRoom(GlobalValue::powerBullet()));
}

void MainMenuShopItems::BuyGodItem() {
  Buy(
      godPrice, [] { GlobalValue::storeGod(GlobalValue::storeGod() + 1); },
      HasRoom(GlobalValue::storeGod()));
}

}  // namespace menus
