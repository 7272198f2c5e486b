// RateLimiter: fixed-window event counters by key (a client network, an account, or both), in
// memory. Windows that have ended are dropped a few at a time in the order they end, so a call
// costs the same however many keys are held.
// Depends on: ServerClock. Thread-safe.
#pragma once

#include <memory>
#include <mutex>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/ServerClock.h"

namespace sdserver {

struct RateLimitRule {
  int maxRequests = 10;       // events allowed per window; 0 or less = no limit
  double windowSeconds = 60;  // window length in seconds
};

// The part of a client address that rate limits key on: an IPv4 address as it is, an IPv6
// address by its /64 network (one subscriber's allocation), a v4-mapped IPv6 address as the IPv4
// address.
std::string ClientNetwork(const std::string& address);

class RateLimiter {
 public:
  explicit RateLimiter(std::shared_ptr<const ServerClock> clock);

  // Counts one event for key under rule. True if allowed; otherwise false and *retryAfter is the
  // whole seconds (at least 1) until the key's window ends.
  bool Allow(const std::string& key, const RateLimitRule& rule, int* retryAfterSeconds);
  // Whether key has used up rule's window, counting nothing (*retryAfter as for Allow).
  bool Exceeded(const std::string& key, const RateLimitRule& rule, int* retryAfterSeconds);
  // Counts one event for key under rule, whether or not the window is used up.
  void Count(const std::string& key, const RateLimitRule& rule);
  // Keys held at the moment (windows that ended may linger until their turn to be dropped).
  std::size_t KeyCount();

 private:
  struct Window {
    double end = 0;  // clock time at which the window ends
    int count = 0;
  };
  struct Ending {
    double end;
    std::string key;
    bool operator>(const Ending& o) const { return end > o.end; }
  };
  Window& CurrentLocked(const std::string& key, const RateLimitRule& rule, double now);
  bool UsedUpLocked(const Window& w, const RateLimitRule& rule, double now, int* retryAfter) const;
  void DropEndedLocked(double now);

  std::shared_ptr<const ServerClock> clock_;
  std::mutex mutex_;
  std::unordered_map<std::string, Window> windows_;
  std::priority_queue<Ending, std::vector<Ending>, std::greater<>> endings_;
};

}  // namespace sdserver
