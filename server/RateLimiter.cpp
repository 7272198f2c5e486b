// RateLimiter: see RateLimiter.h.
#include "server/RateLimiter.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sdserver {

namespace {
// Ended windows dropped per call: more than one, so the queue shrinks faster than calls add.
constexpr int kDropsPerCall = 4;
}  // namespace

// Counts events per key in fixed windows, and reduces client addresses to the network used as a
// key. Allow, Exceeded and Count each read the clock, take the mutex and drop a few ended windows
// before looking at their key. CurrentLocked queues an ending whenever it starts a window, so each
// held key has an entry that will remove it. The methods named Locked need mutex_ held.
std::string ClientNetwork(const std::string& address) {
  in6_addr a6{};
  if (address.find(':') == std::string::npos || inet_pton(AF_INET6, address.c_str(), &a6) != 1) {
    return address;
  }
  if (IN6_IS_ADDR_V4MAPPED(&a6)) {
    char v4[INET_ADDRSTRLEN] = {};
    // The last four bytes of a mapped address are the IPv4 address, so both forms share one key.
    inet_ntop(AF_INET, a6.s6_addr + 12, v4, sizeof v4);
    return v4;
  }
  // Clears the lower 64 bits, so every address in the same /64 gives the same text.
  std::memset(a6.s6_addr + 8, 0, 8);
  char text[INET6_ADDRSTRLEN] = {};
  inet_ntop(AF_INET6, &a6, text, sizeof text);
  return std::string(text) + "/64";
}

RateLimiter::RateLimiter(std::shared_ptr<const ServerClock> clock) : clock_(std::move(clock)) {}

bool RateLimiter::Allow(const std::string& key, const RateLimitRule& rule, int* retryAfterSeconds) {
  if (rule.maxRequests <= 0) return true;
  const double now = clock_->Now();
  std::lock_guard<std::mutex> lock(mutex_);
  DropEndedLocked(now);
  Window& w = CurrentLocked(key, rule, now);
  // A refused event is not counted: with a limit of 10 the count stays at 10.
  if (UsedUpLocked(w, rule, now, retryAfterSeconds)) return false;
  ++w.count;
  return true;
}

bool RateLimiter::Exceeded(const std::string& key, const RateLimitRule& rule,
                           int* retryAfterSeconds) {
  if (rule.maxRequests <= 0) return false;
  const double now = clock_->Now();
  std::lock_guard<std::mutex> lock(mutex_);
  DropEndedLocked(now);
  auto it = windows_.find(key);
  // Looks up with find, so asking creates no window; one that ended but is not dropped yet counts
  // as unused.
  return it != windows_.end() && it->second.end > now &&
         UsedUpLocked(it->second, rule, now, retryAfterSeconds);
}

void RateLimiter::Count(const std::string& key, const RateLimitRule& rule) {
  if (rule.maxRequests <= 0) return;
  const double now = clock_->Now();
  std::lock_guard<std::mutex> lock(mutex_);
  DropEndedLocked(now);
  // The count may pass the limit here; the key then simply stays used up until its window ends.
  ++CurrentLocked(key, rule, now).count;
}

std::size_t RateLimiter::KeyCount() {
  std::lock_guard<std::mutex> lock(mutex_);
  return windows_.size();
}

RateLimiter::Window& RateLimiter::CurrentLocked(const std::string& key, const RateLimitRule& rule,
                                                double now) {
  // A new key gets end 0, which lies in the past, so the test below starts its window.
  Window& w = windows_[key];
  // A window that ended, or one that a clock set back would stretch, starts afresh.
  if (w.end <= now || w.end > now + rule.windowSeconds) {
    // With a 60-second window begun at 1000, end is 1060. If the clock goes back to 900, 1060
    // exceeds 960, so the window restarts and ends at 960.
    w.end = now + rule.windowSeconds;
    w.count = 0;
    endings_.push({w.end, key});
  }
  return w;
}

bool RateLimiter::UsedUpLocked(const Window& w, const RateLimitRule& rule, double now,
                               int* retryAfterSeconds) const {
  if (w.count < rule.maxRequests) return false;
  // Rounded up, so 12.3 seconds left is reported as 13. A null pointer skips this.
  if (retryAfterSeconds) {
    *retryAfterSeconds = std::max(1, static_cast<int>(std::ceil(w.end - now)));
  }
  return true;
}

void RateLimiter::DropEndedLocked(double now) {
  for (int i = 0; i < kDropsPerCall && !endings_.empty() && endings_.top().end <= now; ++i) {
    auto it = windows_.find(endings_.top().key);
    // A key whose window restarted since has a later ending queued: keep it.
    if (it != windows_.end() && it->second.end <= now) windows_.erase(it);
    endings_.pop();
  }
}

}  // namespace sdserver
