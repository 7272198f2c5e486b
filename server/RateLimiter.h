// RateLimiter: fixed-window request counters by key (a client address or an account), in memory.
// Depends on: nothing. Thread-safe.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace sdserver {

struct RateLimitRule {
  int maxRequests = 10;       // requests allowed per window; 0 or less = no limit
  double windowSeconds = 60;  // window length in seconds
};

class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  // Counts one request for key under rule. True if allowed; otherwise false and *retryAfter is
  // the whole seconds (at least 1) until the key's window ends.
  bool Allow(const std::string& key, const RateLimitRule& rule, int* retryAfterSeconds);

 private:
  struct Window {
    Clock::time_point start;
    int count = 0;
  };
  void SweepLocked(Clock::time_point now);

  std::mutex mutex_;
  std::unordered_map<std::string, Window> windows_;
  Clock::time_point lastSweep_{};
  double longestWindow_ = 0;
};

}  // namespace sdserver
