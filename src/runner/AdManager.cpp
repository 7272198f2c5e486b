// The runner's rewarded-video continue offer.
#include "runner/AdManager.h"

#include "platform/core/Reflection.h"

#include "platform/ads/AdsService.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "runner/PlayerHealth.h"

namespace runner {

namespace {

// Runs one continue offer at a time: AttemptShowRewardedAd opens the panel and stores the
// callback, then Update counts the slider down until an answer comes. AcceptAd hands the outcome
// of the video to that callback, whereas RejectAd, also reached when time runs out, bypasses the
// callback and reports to PlayerHealth directly. Either answer, once it goes through, ends in
// CloseOffer, which refills the slider for the next offer.
constexpr const char* kNoAdMessage = "Unfortunately no ad is available at this momemt...";

}  // namespace

void AdManager::Describe(sd::TypeInfo<AdManager>& t) {
  t.Field("AdShowScreen", &AdManager::AdShowScreen)
      .Field("timeSlider", &AdManager::timeSlider)
      .Field("titleText", &AdManager::titleText)
      .Field("acceptButton", &AdManager::acceptButton)
      .Field("rejectButton", &AdManager::rejectButton)
      .Field("waitingTimeForAd", &AdManager::waitingTimeForAd)
      .Method("AcceptAd", &AdManager::AcceptAd)
      .Method("RejectAd", &AdManager::RejectAd);
}

void AdManager::Awake() {
  sd::AdsService* ads = sd::AdsService::Current();
  if (!ads)
    sd::Log::Warning("AdManager: no ads service; no video can be shown");
  else if (!ads->IsInitialized())
    ads->Initialize(sd::AdsConfig{}, nullptr);
  if (Instance != nullptr) {
    sd::Destroy(this);
    return;
  }
  Instance = this;
}

void AdManager::OnDestroy() {
  // A duplicate that Awake destroyed also gets here and must not clear the pointer to the kept
  // instance.
  if (Instance == this) Instance = nullptr;
}

bool AdManager::AttemptShowRewardedAd(std::function<void(bool)> onComplete) {
  if (AdShowScreen)
    AdShowScreen->SetActive(true);
  else
    sd::Log::Warning("AdManager: AdShowScreen is not set; the offer has no panel");
  // A later offer in the same run must be answerable too; the accept of the previous offer
  // left both buttons unusable.
  SetButtonsInteractable(true);
  isWaitingForConsent = true;
  OnComplete = std::move(onComplete);
  return false;
}

void AdManager::Update() {
  if (!isWaitingForConsent || !timeSlider) return;
  timeSlider->value -= sd::Time::deltaTime();
  if (timeSlider->value > 0) return;
  isWaitingForConsent = false;
  RejectAd();
}

void AdManager::RejectAd() {
  isWaitingForConsent = false;
  CloseOffer();
  sd::SceneObject* player = sd::FindWithTag("Player");
  auto* health = player ? player->GetComponent<PlayerHealth>() : nullptr;
  if (!health) {
    sd::Log::Warning("AdManager: no PlayerHealth on an object tagged \"Player\"");
    return;
  }
  health->ProvideReward(false);
}

void AdManager::AcceptAd() {
  if (!VideoAvailable()) {
    // The offer stays open and the countdown keeps running, so the player can still decline or let
    // it lapse.
    if (titleText) titleText->text = kNoAdMessage;
    return;
  }
  // The callback is copied into the lambda, so the video's result reaches the offer it belongs to
  // even if a later offer has replaced OnComplete, and the lambda needs no live AdManager.
  std::function<void(bool)> done = OnComplete;
  sd::AdsService::Current()->ShowRewardedVideo(
      [done](bool rewardEarned) {
        if (done) done(rewardEarned);
      },
      kCloseEarlyEndsTheRun);
  isWaitingForConsent = false;
  SetButtonsInteractable(false);
  CloseOffer();
}

bool AdManager::VideoAvailable() {
  const sd::AdsService* ads = sd::AdsService::Current();
  return ads && ads->IsRewardedVideoAvailable();
}

void AdManager::CloseOffer() {
  if (AdShowScreen) AdShowScreen->SetActive(false);
  // AttemptShowRewardedAd does not set the slider, so the next offer's full time depends on this
  // refill.
  if (timeSlider) timeSlider->value = waitingTimeForAd;
}

void AdManager::SetButtonsInteractable(bool on) {
  if (acceptButton) acceptButton->interactable = on;
  if (rejectButton) rejectButton->interactable = on;
}

}  // namespace runner
