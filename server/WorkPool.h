// WorkPool: a fixed number of threads that run queued jobs, with a bound on the queue so a flood
// is refused at once instead of piling up. The service runs password hashing and recovery
// e-mails here, away from the threads that answer other requests.
// Depends on: nothing. Thread-safe.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace sdserver {

class WorkPool {
 public:
  WorkPool(int threads, std::size_t maxQueued);
  ~WorkPool();  // runs what is queued, then stops
  WorkPool(const WorkPool&) = delete;
  WorkPool& operator=(const WorkPool&) = delete;

  // Queues job; false (and job dropped) when maxQueued jobs already wait.
  bool Submit(std::function<void()> job);
  // Blocks until every job queued so far has run.
  void Flush();

 private:
  void Run();

  std::size_t maxQueued_;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::condition_variable idleCv_;
  std::deque<std::function<void()>> queue_;
  int running_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace sdserver
