// A shop row: darts or lives for coins, or free coins for a rewarded video with the wait before
// the next one.
// Depends on: platform core/ui/ads, platformer GlobalValue, SoundManager, menus Purchase.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Text.h"

namespace menus {

enum class ITEM_TYPE { buyDart = 0, watchVideo = 1, buyLive = 2 };

class ShopItemUI : public sd::Behaviour {
 public:
  ITEM_TYPE itemType = ITEM_TYPE::buyDart;
  int rewarded = 100;
  float price = 100;
  sd::Ref<sd::SceneObject> watchVideocontainer;
  std::shared_ptr<sd::AudioClip> soundRewarded;
  sd::Ref<sd::Text> priceTxt, rewardedTxt, rewardTimeCountDownTxt;

  // The wait text: whole seconds as minutes and two-digit seconds (65.7 reads 1:05).
  static std::string CountDown(double seconds);

  // Dart and life rows: one dart or one life for the row's price.
  void Buy();
  // Video row: asks the ad facade for a rewarded video; its result arrives in AdsManager_AdResult.
  void WatchVideo();
  void UpdateStatus();
  void AdsManager_AdResult(bool isSuccess, int rewardedAmount);

  static void Describe(sd::TypeInfo<ShopItemUI>& t);

  void Update() override;
  void OnDestroy() override;

 private:
  int listener_ = 0;
  void Unsubscribe();
};

}  // namespace menus

template <>
struct sd::EnumMembers<menus::ITEM_TYPE> {
  static constexpr std::pair<const char*, menus::ITEM_TYPE> list[] = {
      {"buyDart", menus::ITEM_TYPE::buyDart},
      {"watchVideo", menus::ITEM_TYPE::watchVideo},
      {"buyLive", menus::ITEM_TYPE::buyLive}};
};
