// Camera noise: one-dimensional value noise per axis, smooth between random lattice values.
#include "platform/camerarig/CameraNoise.h"

#include "platform/core/Reflection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/Log.h"
#include "platform/core/Noise.h"
#include "platform/core/Time.h"

namespace sd {

namespace {

// Produces a smooth shake offset from two noise tracks, one per axis, read at a shared phase. Step
// advances the phase and returns the offset, while Update only fades amplitudeGain after ShakeFor,
// so the fade and the movement along the path run independently.
float SmoothNoise(uint32_t seed, double x) {
  return noise::Value(seed, x, noise::Easing::Smooth);
}

}  // namespace

void CameraNoise::ShakeFor(float gain, float seconds) {
  if (!std::isfinite(gain) || !std::isfinite(seconds)) {
    Log::Warning("CAMERARIG: camera shake on \"" + gameObject().name +
                 "\" ignored: gain and time must be numbers");
    return;
  }
  amplitudeGain = gain;
  // The starting gain is kept apart because the fade overwrites amplitudeGain every frame.
  shakeGain_ = gain;
  shakeTotal_ = seconds;
  shakeLeft_ = seconds;
  // Update does nothing without time left, so the gain is cleared here; this also keeps a zero
  // total out of its division.
  if (seconds <= 0) amplitudeGain = 0;
}

void CameraNoise::Update() {
  if (shakeLeft_ <= 0) return;
  // With gain 2 over 4 s and 1 s left, the gain is 0.5.
  shakeLeft_ -= Time::deltaTime();
  // Reaches exactly 0 in the frame in which the time runs out.
  amplitudeGain = mathf::Lerp(shakeGain_, 0, 1 - std::max(shakeLeft_, 0.0f) / shakeTotal_);
}

Vec2 CameraNoise::Offset() const {
  // Seed 1 reads tracks 2 and 3, seed 2 reads 4 and 5, so the axes differ and neighbouring seeds
  // share no track.
  auto s = static_cast<uint32_t>(seed);
  return {amplitude.x * amplitudeGain * SmoothNoise(s * 2u, phase_),
          amplitude.y * amplitudeGain * SmoothNoise(s * 2u + 1u, phase_)};
}

Vec2 CameraNoise::Step(float dt) {
  // Accumulating the phase lets the frequency change without a jump in the offset.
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
