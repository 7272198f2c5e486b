// PlatformerAdGlue: the platformer's ad facade over AdsService: is a
// rewarded video ready; show one; a result notification with a success flag and the reward
// amount. A wait of timePerWatch real seconds follows each rewarded video (ShopItemUI shows it as
// a countdown).
// It belongs to the ads layer: beyond its name (the mode whose shop asked for it) it knows nothing
// of the platformer, only the service, a reward amount, a wait and result listeners, and any mode
// may use it.
// Depends on: AdsService.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/ads/AdsService.h"

namespace sd {

class PlatformerAdGlue {
 public:
  using ResultListener = std::function<void(bool isSuccess, int rewarded)>;

  int rewardAmount = 100;   // coins passed with a successful result
  double timePerWatch = 0;  // real seconds between two rewarded videos; 0 = no wait
  // Real time (AdsService::RealTime) of the last watched video; -inf before the first.
  double lastTimeWatch = -std::numeric_limits<double>::infinity();

  explicit PlatformerAdGlue(AdsService* service);
  ~PlatformerAdGlue();

  // A video can be shown now: the service has one and the wait is over.
  bool IsRewardedVideoReady() const;
  // timePerWatch minus the real seconds since lastTimeWatch (may be negative: no wait left).
  double TimeUntilNextWatch() const;
  // Shows a rewarded video; the outcome goes to every listener (false at once, on the next
  // service Update, when no video is ready).
  void ShowRewardedVideo();
  bool IsShowing() const { return showing_; }

  // The result notification. Listeners may add or remove listeners while being notified.
  int AddResultListener(ResultListener listener);
  void RemoveResultListener(int id);

  AdsService* service() const { return service_; }
  static PlatformerAdGlue* Current();
  static void SetCurrent(PlatformerAdGlue* glue);

 private:
  void Notify(bool success);

  AdsService* service_;
  struct Entry {
    int id;
    ResultListener fn;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
  bool showing_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace sd
