// Camera noise: one-dimensional value noise per axis, smooth between random lattice values.
#include "platform/camerarig/CameraNoise.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace sd {

namespace {

// A repeatable value in [-1, 1] for a lattice point.
float Lattice(uint32_t seed, int64_t i) {
  uint64_t h = static_cast<uint64_t>(i) * 0x9E3779B97F4A7C15ull + seed * 0xBF58476D1CE4E5B9ull;
  h ^= h >> 31;
  h *= 0x94D049BB133111EBull;
  h ^= h >> 29;
  return static_cast<float>(h >> 40) / static_cast<float>(1u << 23) - 1.0f;
}

// Value noise with quintic easing: continuous, with a continuous slope, so the view glides.
float SmoothNoise(uint32_t seed, double x) {
  double cell = std::floor(x);
  float t = static_cast<float>(x - cell);
  float ease = t * t * t * (t * (t * 6 - 15) + 10);
  auto i = static_cast<int64_t>(cell);
  return mathf::Lerp(Lattice(seed, i), Lattice(seed, i + 1), ease);
}

}  // namespace

void CameraNoise::ShakeFor(float gain, float seconds) {
  if (!std::isfinite(gain) || !std::isfinite(seconds)) {
    Log::Warning("CAMERARIG: camera shake on \"" + gameObject().name +
                 "\" ignored: gain and time must be numbers");
    return;
  }
  amplitudeGain = gain;
  shakeGain_ = gain;
  shakeTotal_ = seconds;
  shakeLeft_ = seconds;
  if (seconds <= 0) amplitudeGain = 0;
}

void CameraNoise::Update() {
  if (shakeLeft_ <= 0) return;
  shakeLeft_ -= Time::deltaTime();
  // Reaches exactly 0 in the frame in which the time runs out.
  amplitudeGain = mathf::Lerp(shakeGain_, 0, 1 - std::max(shakeLeft_, 0.0f) / shakeTotal_);
}

Vec2 CameraNoise::Offset() const {
  auto s = static_cast<uint32_t>(seed);
  return {amplitude.x * amplitudeGain * SmoothNoise(s * 2u, phase_),
          amplitude.y * amplitudeGain * SmoothNoise(s * 2u + 1u, phase_)};
}

Vec2 CameraNoise::Step(float dt) {
  phase_ += static_cast<double>(dt) * frequency * frequencyGain;
  return Offset();
}

void CameraNoise::Describe(TypeInfo<CameraNoise>& t) {
  t.Field("amplitudeGain", &CameraNoise::amplitudeGain);
  t.Field("frequencyGain", &CameraNoise::frequencyGain);
  t.Field("amplitude", &CameraNoise::amplitude);
  t.Field("frequency", &CameraNoise::frequency);
  t.Field("seed", &CameraNoise::seed);
}

}  // namespace sd
