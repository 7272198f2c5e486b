// Progress of a background scene load or unload.
#pragma once

#include <atomic>

namespace sd {

class AsyncOperation {
 public:
  // 0 to 0.9 while loading; stays at 0.9 until activation is allowed; 1 once activated.
  float progress() const { return progress_.load(); }
  bool isDone() const { return done_.load(); }
  // While false a finished background load waits at 0.9 before its scene appears.
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  std::atomic<float> progress_{0};
  std::atomic<bool> done_{false};
};

}  // namespace sd
