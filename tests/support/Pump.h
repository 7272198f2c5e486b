// Waiting for the backend's answers the way the frame loop does: poll (and, in scene tests, step
// a frame), give the server's threads a millisecond, repeat until the condition holds. The only
// real-time bound in the tests: a limit for an answer that never comes, never an assertion.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/backend/BackendClient.h"

namespace sdtest {

// Runs round() until done() or `seconds` of real time have passed. Returns done().
inline bool PumpUntil(const std::function<void()>& round, const std::function<bool()>& done,
                      double seconds = 10) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done() && std::chrono::steady_clock::now() < end) {
    round();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

// Polls the client until done() or the time runs out. Returns done().
inline bool PumpUntil(sd::BackendClient& client, const std::function<bool()>& done,
                      double seconds = 10) {
  return PumpUntil([&client] { client.Poll(); }, done, seconds);
}

}  // namespace sdtest
