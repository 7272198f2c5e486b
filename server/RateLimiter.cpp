// RateLimiter: see RateLimiter.h.
#include "server/RateLimiter.h"

#include <algorithm>
#include <cmath>

namespace sdserver {

bool RateLimiter::Allow(const std::string& key, const RateLimitRule& rule, int* retryAfterSeconds) {
  if (rule.maxRequests <= 0) return true;
  const auto now = Clock::now();
  const auto window = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(rule.windowSeconds));
  std::lock_guard<std::mutex> lock(mutex_);
  longestWindow_ = std::max(longestWindow_, rule.windowSeconds);
  if (windows_.size() > 10000) SweepLocked(now);
  Window& w = windows_[key];
  if (w.count == 0 || now - w.start >= window) {
    w.start = now;
    w.count = 0;
  }
  if (w.count >= rule.maxRequests) {
    const double left = std::chrono::duration<double>(w.start + window - now).count();
    if (retryAfterSeconds) *retryAfterSeconds = std::max(1, static_cast<int>(std::ceil(left)));
    return false;
  }
  ++w.count;
  return true;
}

void RateLimiter::SweepLocked(Clock::time_point now) {
  const auto longest =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(longestWindow_));
  for (auto it = windows_.begin(); it != windows_.end();) {
    if (now - it->second.start >= longest)
      it = windows_.erase(it);
    else
      ++it;
  }
  lastSweep_ = now;
}

}  // namespace sdserver
