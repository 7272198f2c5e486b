// WorkPool: see WorkPool.h.
#include "server/WorkPool.h"

#include <algorithm>

namespace sdserver {

// Worker threads share one queue under mutex_: Submit appends a job and wakes one worker, and
// workers take jobs in arrival order. running_ counts jobs taken but not finished, so Flush waits
// for both an empty queue and a zero count. The destructor sets stopping_, and workers leave only
// once the queue is drained.
WorkPool::WorkPool(int threads, std::size_t maxQueued) : maxQueued_(maxQueued) {
  for (int i = 0; i < std::max(1, threads); ++i) threads_.emplace_back([this] { Run(); });
}

WorkPool::~WorkPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  cv_.notify_all();
  for (std::thread& t : threads_) t.join();
}

bool WorkPool::Submit(std::function<void()> job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (queue_.size() >= maxQueued_) return false;
    queue_.push_back(std::move(job));
  }
  cv_.notify_one();
  return true;
}

void WorkPool::Flush() {
  std::unique_lock<std::mutex> lock(mutex_);
  idleCv_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
}

void WorkPool::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    cv_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, nothing left
    std::function<void()> job = std::move(queue_.front());
    queue_.pop_front();
    ++running_;
    // The job runs unlocked, so Submit and the other workers can go on meanwhile.
    lock.unlock();
    job();
    lock.lock();
    --running_;
    if (queue_.empty() && running_ == 0) idleCv_.notify_all();
  }
}

}  // namespace sdserver
