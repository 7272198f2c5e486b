// ManualClock: a ServerClock that stands still until told to move, for tests and tools that
// need hours to pass in an instant.
// Depends on: ServerClock. Thread-safe.
#pragma once

#include <atomic>

#include "server/ServerClock.h"

namespace sdserver {

class ManualClock : public ServerClock {
 public:
  explicit ManualClock(double start = 1.8e9) : now_(start) {}
  double Now() const override { return now_.load(); }
  void Advance(double seconds) { now_.store(now_.load() + seconds); }

 private:
  std::atomic<double> now_;
};

}  // namespace sdserver
