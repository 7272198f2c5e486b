// Frame time as the game reads it: scaled and unscaled frame length, the fixed physics step,
// the global time scale and the running totals. The frame loop (Engine) writes it.
#pragma once

#include <cstdint>

namespace sd {

class Time {
 public:
  static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float fixedDeltaTime() { return fixedDeltaTime_; }
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  static float time() { return static_cast<float>(time_); }
  static double timeAsDouble() { return time_; }
  static float unscaledTime() { return static_cast<float>(unscaledTime_); }
  static double unscaledTimeAsDouble() { return unscaledTime_; }
  static float fixedTime() { return static_cast<float>(fixedTime_); }
  static int64_t frameCount() { return frameCount_; }
  static bool inFixedStep() { return inFixedStep_; }

  // A real frame longer than this is counted as this much (a stall must not explode physics).
  static constexpr float kMaxFrameSeconds = 1.0f / 3.0f;
  static constexpr float kDefaultFixedStep = 0.02f;

 private:
  friend class Engine;
  static void Reset();
  static void BeginFrame(float realSeconds);

  static inline float deltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline float fixedDeltaTime_ = kDefaultFixedStep;
  static inline float timeScale_ = 1;
  static inline double time_ = 0;
  static inline double unscaledTime_ = 0;
  static inline double fixedTime_ = 0;
  static inline int64_t frameCount_ = 0;
  static inline bool inFixedStep_ = false;
};

}  // namespace sd
