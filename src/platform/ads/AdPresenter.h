// AdPresenter: how a sponsor card is put on screen. The ads service (AdsService) owns the logic
// (countdown, outcome); a presenter only shows, updates and closes the card, and reports the
// player's close press back. The UI presenter (a full-screen canvas card) plugs in here; the
// headless presenter (HeadlessAdPresenter) stands in for tests and headless runs.
// Depends on: nothing.
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace sd {

enum class AdKind {
  RewardedVideo,  // reward earned only when the countdown reaches 0
  Interstitial,   // closable at any time; closes itself when its countdown ends
};

class AdPresenter {
 public:
  virtual ~AdPresenter() = default;

  // A card opens with a countdown of `seconds` (real time). closeEarly: for a rewarded card,
  // the sentence that tells the player what closing it before the end costs ("" : the
  // presenter's own general sentence).
  virtual void Show(AdKind kind, float seconds, const std::string& closeEarly) = 0;
  // Called on every service Update while the card is open.
  virtual void SetSecondsLeft(float secondsLeft) { (void)secondsLeft; }
  // The card goes away. watchedToEnd: the countdown finished (a rewarded card may thank the
  // player); false when it was closed early.
  virtual void Close(bool watchedToEnd) = 0;

  // Set by the service; the presenter calls RequestClose() when the player closes the card.
  void SetCloseRequestHandler(std::function<void()> handler) { onClose_ = std::move(handler); }

 protected:
  void RequestClose() {
    if (onClose_) onClose_();
  }

 private:
  std::function<void()> onClose_;
};

}  // namespace sd
