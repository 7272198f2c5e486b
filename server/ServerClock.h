// ServerClock: the service's one source of time. Sessions, recovery links, rate limits and the
// token allowances all read it, so tests can move time forward instead of sleeping.
// Depends on: nothing. Thread-safe.
#pragma once

#include <cstdint>
#include <memory>

namespace sdserver {

class ServerClock {
 public:
  virtual ~ServerClock() = default;
  // Seconds since the Unix epoch, with a fraction.
  virtual double Now() const = 0;
  std::int64_t NowWholeSeconds() const { return static_cast<std::int64_t>(Now()); }

  // The system's wall clock.
  static std::shared_ptr<ServerClock> System();
};

}  // namespace sdserver
