// The easing of a platform's progress along one leg of its path.
#pragma once

#include <algorithm>
#include <cmath>

namespace platformer {

// x^a / (x^a + (1 - x)^a) with a = easeAmount + 1: linear for 0, easing in and out above.
inline float EaseWaypoint(float x, float easeAmount) {
  const float a = easeAmount + 1;
  const float xa = std::pow(x, a), ya = std::pow(1 - x, a);
  const float sum = xa + ya;
  return sum > 0 ? std::clamp(xa / sum, 0.0f, 1.0f) : x;
}

}  // namespace platformer
