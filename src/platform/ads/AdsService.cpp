// AdsService: see AdsService.h.
#include "platform/ads/AdsService.h"

#include <atomic>
#include <cstdio>

#include "platform/ads/HeadlessAdPresenter.h"

namespace sd {

namespace {
std::atomic<AdsService*> g_current{nullptr};
}

AdsService::AdsService() = default;

// The handler set in Initialize captures this service, so it is taken off the presenter here; a
// presenter that lives on would otherwise call into a destroyed object.
AdsService::~AdsService() {
  if (presenter_) presenter_->SetCloseRequestHandler({});
  AdsService* self = this;
  // Clears the current pointer only while it still names this service, so destroying an old one
  // leaves a successor set through SetCurrent in place.
  g_current.compare_exchange_strong(self, nullptr);
}

AdsService* AdsService::Current() {
  return g_current.load();
}
void AdsService::SetCurrent(AdsService* service) {
  g_current.store(service);
}

void AdsService::Log(int level, const std::string& line) {
  if (log_)
    log_(level, line);
  else
    std::fprintf(stderr, "%s\n", line.c_str());
}

void AdsService::Initialize(const AdsConfig& config, AdPresenter* presenter) {
  if (presenter_) presenter_->SetCloseRequestHandler({});
  config_ = config;
  if (!presenter) {
    ownPresenter_ = std::make_unique<HeadlessAdPresenter>();
    presenter = ownPresenter_.get();
  }
  presenter_ = presenter;
  presenter_->SetCloseRequestHandler([this] {
    // A press only leaves a flag for the next Update, which keeps completion callbacks out of the
    // presenter's own call; a press with no card open is dropped.
    if (showing_) closeRequested_ = true;
  });
  realTime_ = 0;
  initialized_ = true;
  Log(0, "ADS: initialised (stand-in sponsor cards)");
}

void AdsService::SetAvailability(AdAvailability availability, double afterSeconds) {
  config_.availability = availability;
  config_.availableAfterSeconds = afterSeconds;
}

bool AdsService::IsRewardedVideoAvailable() const {
  if (!initialized_ || showing_) return false;
  switch (config_.availability) {
    case AdAvailability::Always:
      return true;
    case AdAvailability::Never:
      return false;
    case AdAvailability::AfterDelay:
      return realTime_ >= config_.availableAfterSeconds;
  }
  return false;
}

bool AdsService::IsInterstitialAvailable() const {
  return IsRewardedVideoAvailable();
}

void AdsService::ShowRewardedVideo(CompletionCallback onComplete, const std::string& closeEarly) {
  if (!IsRewardedVideoAvailable()) {
    Log(1, "ADS: no rewarded video available");
    refused_.push_back(std::move(onComplete));
    return;
  }
  showing_ = AdKind::RewardedVideo;
  secondsLeft_ = config_.rewardedSeconds;
  // Cleared before Show, so a close request the presenter makes while opening the card is kept.
  closeRequested_ = false;
  onRewardedComplete_ = std::move(onComplete);
  presenter_->Show(AdKind::RewardedVideo, secondsLeft_, closeEarly);
}

void AdsService::ShowInterstitial(std::function<void()> onClosed) {
  if (!IsInterstitialAvailable()) {
    Log(1, "ADS: no interstitial available");
    if (onClosed) refusedInterstitials_.push_back(std::move(onClosed));
    return;
  }
  showing_ = AdKind::Interstitial;
  secondsLeft_ = config_.interstitialSeconds;
  closeRequested_ = false;
  onInterstitialClosed_ = std::move(onClosed);
  presenter_->Show(AdKind::Interstitial, secondsLeft_, {});
}

void AdsService::Update(double realDeltaSeconds) {
  if (!initialized_) return;
  if (realDeltaSeconds > 0) realTime_ += realDeltaSeconds;

  std::vector<CompletionCallback> refused;
  // Swapped out before the calls: a callback that asks again and is refused appends to the emptied
  // member, not to the list being walked, and gets its answer on the next Update.
  refused.swap(refused_);
  for (auto& cb : refused) {
    if (cb) cb(false);
  }
  std::vector<std::function<void()>> refusedInterstitials;
  refusedInterstitials.swap(refusedInterstitials_);
  for (auto& cb : refusedInterstitials) cb();

  if (!showing_) return;
  // Checked ahead of the countdown, so a pending press wins: with 0.01 s left and a step of 0.02 s
  // the card still ends as closed early.
  if (closeRequested_) {
    Finish(false);
    return;
  }
  if (realDeltaSeconds > 0) secondsLeft_ -= static_cast<float>(realDeltaSeconds);
  if (secondsLeft_ <= 0) {
    secondsLeft_ = 0;
    Finish(true);
    return;
  }
  presenter_->SetSecondsLeft(secondsLeft_);
  // The presenter may have asked to close in SetSecondsLeft; that lands on the next Update.
}

// Call only with a card open, since showing_ is dereferenced. The card's state is cleared and the
// presenter closed before the callback runs, so the callback can open the next card at once.
void AdsService::Finish(bool watchedToEnd) {
  const AdKind kind = *showing_;
  showing_.reset();
  closeRequested_ = false;
  presenter_->Close(watchedToEnd);
  if (kind == AdKind::RewardedVideo) {
    Log(0, watchedToEnd ? "ADS: rewarded video watched to the end"
                        : "ADS: rewarded video closed early");
    // Moved to a local because the callback may start another video, which assigns this same
    // member while the function is still running.
    auto cb = std::move(onRewardedComplete_);
    onRewardedComplete_ = nullptr;
    if (cb) cb(watchedToEnd);
  } else {
    auto cb = std::move(onInterstitialClosed_);
    onInterstitialClosed_ = nullptr;
    if (cb) cb();
  }
}

}  // namespace sd
