// PlatformerAdGlue: see PlatformerAdGlue.h.
#include "platform/ads/PlatformerAdGlue.h"

#include <algorithm>
#include <atomic>
#include <memory>

namespace sd {

namespace {
// Puts a reward amount, the time of the last watched video and a list of result listeners on top
// of the ads service. ShowRewardedVideo gives the service a callback, and the outcome comes back
// through Notify during a later service Update. Those callbacks hold a weak reference to alive_,
// so an outcome that arrives after the glue is destroyed is dropped.
std::atomic<PlatformerAdGlue*> g_currentGlue{nullptr};
}

PlatformerAdGlue::PlatformerAdGlue(AdsService* service) : service_(service) {}

PlatformerAdGlue::~PlatformerAdGlue() {
  *alive_ = false;
  PlatformerAdGlue* self = this;
  g_currentGlue.compare_exchange_strong(self, nullptr);
}

PlatformerAdGlue* PlatformerAdGlue::Current() {
  return g_currentGlue.load();
}
void PlatformerAdGlue::SetCurrent(PlatformerAdGlue* glue) {
  g_currentGlue.store(glue);
}

double PlatformerAdGlue::TimeUntilNextWatch() const {
  if (!service_) return 0;
  // With timePerWatch 60 and a video watched at 100, a real time of 130 gives 60 - 30 = 30 s to
  // go. Before the first video, lastTimeWatch is -inf and the result is -inf, so there is no wait.
  return timePerWatch - (service_->RealTime() - lastTimeWatch);
}

bool PlatformerAdGlue::IsRewardedVideoReady() const {
  return service_ && !showing_ && service_->IsRewardedVideoAvailable() && TimeUntilNextWatch() <= 0;
}

void PlatformerAdGlue::ShowRewardedVideo() {
  if (!service_) {
    // Without a service there is no Update to answer later, so the listeners are told within this
    // call.
    Notify(false);
    return;
  }
  if (!IsRewardedVideoReady()) {
    // Let the service answer on its next Update, like any other outcome.
    std::weak_ptr<bool> alive = alive_;
    service_->ShowRewardedVideo([this, alive](bool) {
      if (!alive.expired() && *alive.lock()) Notify(false);
    });
    return;
  }
  showing_ = true;
  std::weak_ptr<bool> alive = alive_;
  service_->ShowRewardedVideo([this, alive](bool earned) {
    auto a = alive.lock();
    if (!a || !*a) return;
    showing_ = false;
    // Only a video watched to the end starts the wait; closing early leaves the earlier time in
    // place.
    if (earned) lastTimeWatch = service_->RealTime();
    Notify(earned);
  });
}

int PlatformerAdGlue::AddResultListener(ResultListener listener) {
  listeners_.push_back({nextId_, std::move(listener)});
  return nextId_++;
}

void PlatformerAdGlue::RemoveResultListener(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                  [id](const Entry& e) { return e.id == id; }),
                   listeners_.end());
}

void PlatformerAdGlue::Notify(bool success) {
  const auto snapshot = listeners_;  // listeners detach themselves while notified
  for (const Entry& e : snapshot) {
    // The live list is asked again for each entry, so a listener removed earlier in this round is
    // not called. One added during the round is not in the snapshot and first hears the next
    // result.
    const bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                        [&](const Entry& x) { return x.id == e.id; });
    if (stillThere && e.fn) e.fn(success, success ? rewardAmount : 0);
  }
}

}  // namespace sd
