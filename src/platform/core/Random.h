// The game's one seedable random source, so that headless runs and tests repeat exactly.
#pragma once

#include <cstdint>
#include <random>

namespace sd {

class Random {
 public:
  static void Seed(uint64_t seed) { Engine().seed(seed); }
  // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Engine());
  }
  // Float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(Engine());
  }
  static float value() { return Range(0.0f, 1.0f); }

 private:
  static std::mt19937_64& Engine() {
    static std::mt19937_64 engine(12345);
    return engine;
  }
};

}  // namespace sd
