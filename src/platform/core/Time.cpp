// Frame time bookkeeping.
#include "platform/core/Time.h"

#include <algorithm>

namespace sd {

// Keeps the static clock, with a scaled and an unscaled running total side by side.
void Time::Reset() {
  deltaTime_ = unscaledDeltaTime_ = 0;
  fixedDeltaTime_ = kDefaultFixedStep;
  timeScale_ = 1;
  time_ = unscaledTime_ = fixedTime_ = 0;
  frameCount_ = 0;
  inFixedStep_ = false;
}

void Time::BeginFrame(float realSeconds) {
  realSeconds = std::max(realSeconds, 0.0f);
  unscaledDeltaTime_ = realSeconds;
  // A 2 second stall at scale 0.5 adds 1/6 second here, but the full 2 to the unscaled total.
  deltaTime_ = std::min(realSeconds, kMaxFrameSeconds) * timeScale_;
  unscaledTime_ += unscaledDeltaTime_;
  time_ += deltaTime_;
  ++frameCount_;
}

}  // namespace sd
