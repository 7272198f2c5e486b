// The shop's supply counter: single lives, darts, power darts and god items for coins, with the
// prices of the defaults component and the stock left of each.
// Depends on: platform core/ui/audio, platformer GlobalValue, DefaultValue, SoundManager, menus
// NotEnoughCoins.
#pragma once

#include <functional>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Text.h"

namespace menus {

class MainMenuShopItems : public sd::Behaviour {
 public:
  int livePrice = 0, bulletPrice = 0, powerBulletPrice = 0, godPrice = 0;
  std::shared_ptr<sd::AudioClip> boughtSound;
  float boughtSoundVolume = 0.5f;
  sd::Ref<sd::Text> livePriceTxt, bulletPriceTxt, powerBulletPriceTxt, godPriceTxt;
  sd::Ref<sd::Text> bulletTxt, powerBulletTxt, godItemTxt;
  sd::Ref<sd::SceneObject> normalBtn;

  void BuyLive();
  void BuyBullet();
  void BuyPowerBullet();
  void BuyGodItem();

  static void Describe(sd::TypeInfo<MainMenuShopItems>& t);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // Pays `price` and then adds one of the item; with too few coins opens the popup instead.
  void Buy(int price, const std::function<void()>& addOne, bool hasRoom);
};

}  // namespace menus
