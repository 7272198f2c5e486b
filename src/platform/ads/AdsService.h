// AdsService: the stand-in for the ads mediation service: initialise; is a rewarded video
// available; show a rewarded video with a completion callback (true when watched to the end, false
// when closed early or unavailable); show an interstitial. A "video" is a full-screen sponsor card
// with a countdown, put on screen by an AdPresenter. Availability is a setting: always, never, or
// after N seconds of real time. Driven by Update(realDeltaSeconds) from the frame loop; callbacks
// run only inside Update(). Depends on: AdPresenter.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdPresenter.h"

namespace sd {

enum class AdAvailability {
  Always,
  Never,
  AfterDelay,  // available once availableAfterSeconds of real time have passed since Initialize
};

struct AdsConfig {
  AdAvailability availability = AdAvailability::Always;
  double availableAfterSeconds = 0;  // AfterDelay only; real seconds
  float rewardedSeconds = 5.0f;      // rewarded card countdown; real seconds
  float interstitialSeconds = 5.0f;  // interstitial closes itself after this; real seconds
};

class AdsService {
 public:
  using CompletionCallback = std::function<void(bool rewardEarned)>;
  using LogCallback = std::function<void(int level, std::string line)>;

  AdsService();
  ~AdsService();
  AdsService(const AdsService&) = delete;
  AdsService& operator=(const AdsService&) = delete;

  // presenter may be null: a built-in headless presenter that watches every card to the end.
  // The presenter must outlive the service (or the next Initialize).
  void Initialize(const AdsConfig& config, AdPresenter* presenter);
  bool IsInitialized() const { return initialized_; }
  const AdsConfig& config() const { return config_; }
  void SetAvailability(AdAvailability availability, double afterSeconds = 0);

  bool IsRewardedVideoAvailable() const;
  bool IsInterstitialAvailable() const;

  // Opens a rewarded card. onComplete runs once, inside a later Update(): true when the
  // countdown reached 0, false when the card was closed early, or at once (next Update) when no
  // video was available or another card was open. closeEarly: the sentence the card shows about
  // what closing it before the end costs the player ("" : the presenter's general one).
  void ShowRewardedVideo(CompletionCallback onComplete, const std::string& closeEarly = {});
  // Opens a closable card; onClosed (optional) runs inside the Update() that closes it (the next
  // Update when no card could be shown).
  void ShowInterstitial(std::function<void()> onClosed = {});

  // Advances the open card's countdown by real (unscaled) seconds and delivers outcomes.
  void Update(double realDeltaSeconds);

  bool IsShowing() const { return showing_.has_value(); }
  std::optional<AdKind> ShowingKind() const { return showing_; }
  float SecondsLeft() const { return secondsLeft_; }
  double RealTime() const { return realTime_; }  // real seconds of Update since Initialize

  void SetLogCallback(LogCallback log) { log_ = std::move(log); }

  // The process-wide service that game components call (set by the application).
  static AdsService* Current();
  static void SetCurrent(AdsService* service);

 private:
  void Log(int level, const std::string& line);
  void Finish(bool watchedToEnd);

  AdsConfig config_;
  bool initialized_ = false;
  AdPresenter* presenter_ = nullptr;
  std::unique_ptr<AdPresenter> ownPresenter_;
  double realTime_ = 0;
  std::optional<AdKind> showing_;
  float secondsLeft_ = 0;
  bool closeRequested_ = false;
  CompletionCallback onRewardedComplete_;
  std::function<void()> onInterstitialClosed_;
  std::vector<CompletionCallback> refused_;  // refused requests, answered on the next Update
  std::vector<std::function<void()>> refusedInterstitials_;
  LogCallback log_;
};

}  // namespace sd
