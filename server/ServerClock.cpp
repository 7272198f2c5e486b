// ServerClock: see ServerClock.h.
#include "server/ServerClock.h"

#include <chrono>

namespace sdserver {

namespace {
// Reads the system's wall clock as fractional seconds, through one instance that System shares
// among its callers. Its time can step back when the system clock is set.
class SystemClock : public ServerClock {
 public:
  double Now() const override {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  }
};
}  // namespace

std::shared_ptr<ServerClock> ServerClock::System() {
  // Built on the first call; C++ makes this initialization thread-safe.
  static const std::shared_ptr<ServerClock> clock = std::make_shared<SystemClock>();
  return clock;
}

}  // namespace sdserver
