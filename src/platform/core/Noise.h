// Repeatable one-dimensional value noise for camera shakes and wobbles: the same seed and input
// always give the same value, so seeded runs and tests repeat exactly.
#pragma once

#include <cmath>
#include <cstdint>

#include "platform/core/Math.h"

namespace sd::noise {

// A value in [-1, 1] for lattice point i.
inline float Lattice(uint32_t seed, int64_t i) {
  uint64_t h = static_cast<uint64_t>(i) * 0x9E3779B97F4A7C15ull + seed * 0xBF58476D1CE4E5B9ull;
  h ^= h >> 31;
  h *= 0x94D049BB133111EBull;
  h ^= h >> 29;
  return static_cast<float>(h >> 40) / static_cast<float>(1u << 23) - 1.0f;
}

enum class Easing { Linear, Smooth };

// Between lattice points: straight lines (Linear, sharp like a quake) or quintic easing
// (Smooth, with a continuous slope so a view glides). Continuous either way.
inline float Value(uint32_t seed, double x, Easing easing) {
  double cell = std::floor(x);
  float t = static_cast<float>(x - cell);
  if (easing == Easing::Smooth) t = t * t * t * (t * (t * 6 - 15) + 10);
  auto i = static_cast<int64_t>(cell);
  return mathf::Lerp(Lattice(seed, i), Lattice(seed, i + 1), t);
}

}  // namespace sd::noise
