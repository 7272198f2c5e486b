// Shop row.
#include "menus/ShopItemUI.h"

#include <cstdio>

#include "menus/Purchase.h"
#include "menus/Show.h"
#include "platform/ads/PlatformerAdGlue.h"
#include "platformer/GlobalValue.h"
#include "platformer/SoundManager.h"

namespace menus {

using platformer::GlobalValue;

namespace {

// Runs one shop row, which sells a dart or a life or gives coins for a rewarded video. Update
// rewrites the row's texts each frame by itemType, and Buy leaves the checks and payment to
// Purchase. WatchVideo registers a listener and starts the video; the result comes back through
// AdsManager_AdResult, which drops the listener and adds the coins. A listener_ other than 0 means
// a result is still awaited.
std::string PlainNumber(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

}  // namespace

void ShopItemUI::Describe(sd::TypeInfo<ShopItemUI>& t) {
  t.Field("itemType", &ShopItemUI::itemType)
      .Field("rewarded", &ShopItemUI::rewarded)
      .Field("price", &ShopItemUI::price)
      .Field("watchVideocontainer", &ShopItemUI::watchVideocontainer)
      .Field("soundRewarded", &ShopItemUI::soundRewarded)
      .Field("priceTxt", &ShopItemUI::priceTxt)
      .Field("rewardedTxt", &ShopItemUI::rewardedTxt)
      .Field("rewardTimeCountDownTxt", &ShopItemUI::rewardTimeCountDownTxt)
      .Method("Buy", &ShopItemUI::Buy)
      .Method("WatchVideo", &ShopItemUI::WatchVideo);
}

// The fraction is cut off and the seconds padded to two digits: 65.9 becomes 65 and reads "1:05".
std::string ShopItemUI::CountDown(double seconds) {
  const int whole = static_cast<int>(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
  return text;
}

void ShopItemUI::Update() {
  UpdateStatus();
}

void ShopItemUI::UpdateStatus() {
  switch (itemType) {
    case ITEM_TYPE::buyDart:
      SetText(priceTxt, PlainNumber(price));
      SetText(rewardedTxt, std::to_string(GlobalValue::Bullets()) + "/" +
                               std::to_string(GlobalValue::getDartLimited()));
      return;
    case ITEM_TYPE::buyLive:
      SetText(priceTxt, PlainNumber(price));
      SetText(rewardedTxt, std::to_string(GlobalValue::SaveLives()));
      return;
    case ITEM_TYPE::watchVideo:
      // Only the video row goes on below the switch; the two selling rows have returned.
      break;
  }
  SetText(priceTxt, "FREE");
  std::string amount = "+";
  amount += std::to_string(rewarded);
  SetText(rewardedTxt, amount);
  const sd::PlatformerAdGlue* glue = sd::PlatformerAdGlue::Current();
  const bool ready = glue && glue->IsRewardedVideoReady();
  Show(watchVideocontainer, ready);
  if (glue && glue->TimeUntilNextWatch() > 0) {
    // A running wait overrides readiness: the container is hidden again even if a video is loaded,
    // and the time left is shown.
    Show(watchVideocontainer, false);
    SetText(rewardTimeCountDownTxt, CountDown(glue->TimeUntilNextWatch()));
  } else if (rewardTimeCountDownTxt) {
    rewardTimeCountDownTxt->text = ready ? "" : "No Ads";
  }
}

// A video row matches neither branch, so Buy does nothing there.
void ShopItemUI::Buy() {
  const int cost = static_cast<int>(price);
  if (itemType == ITEM_TYPE::buyDart)
    Purchase(
        cost, [] { GlobalValue::Bullets(GlobalValue::Bullets() + 1); }, HasDartRoom());
  else if (itemType == ITEM_TYPE::buyLive)
    Purchase(
        cost, [] { GlobalValue::SaveLives(GlobalValue::SaveLives() + 1); },
        HasRoom(GlobalValue::SaveLives()));
}

void ShopItemUI::WatchVideo() {
  sd::PlatformerAdGlue* glue = sd::PlatformerAdGlue::Current();
  // One listener at a time: a press while a result is awaited is ignored, so a video cannot pay
  // twice through this row.
  if (!glue || listener_) return;
  // Registered before the video is shown, so that even an immediate result finds it. It captures
  // this, which is why OnDestroy must remove it.
  listener_ = glue->AddResultListener(
      [this](bool isSuccess, int amount) { AdsManager_AdResult(isSuccess, amount); });
  glue->ShowRewardedVideo();
}

void ShopItemUI::Unsubscribe() {
  if (sd::PlatformerAdGlue* glue = sd::PlatformerAdGlue::Current(); glue && listener_)
    glue->RemoveResultListener(listener_);
  // 0 marks no listener, so a second call removes nothing and WatchVideo may register again.
  listener_ = 0;
}

void ShopItemUI::OnDestroy() {
  Unsubscribe();
}

void ShopItemUI::AdsManager_AdResult(bool isSuccess, int rewardedAmount) {
  // Comes before the success test so that a failed video also frees the row for another try.
  Unsubscribe();
  if (!isSuccess) return;
  GlobalValue::SavedCoins(GlobalValue::Sum(GlobalValue::SavedCoins(), rewardedAmount));
  platformer::SoundManager::PlaySfx(soundRewarded);
  UpdateStatus();
}

}  // namespace menus
