// The box the platformer camera frames: it moves only when the character pushes against one of
// its edges. An area smaller than the character's box (the default size is 0) is widened to the
// box, so that the camera then follows the character exactly instead of being pushed from one
// edge to the other every frame.
#pragma once

#include <algorithm>

#include "platform/core/Math.h"

namespace presentation {

struct FocusArea {
  sd::Vec2 centre;
  sd::Vec2 velocity;  // the shift of the last update
  float left = 0, right = 0, top = 0, bottom = 0;

  FocusArea() = default;
  FocusArea(const sd::Rect& bounds, sd::Vec2 size) {
    size = {std::max(size.x, bounds.width), std::max(size.y, bounds.height)};
    const float centreX = bounds.x + bounds.width / 2;
    left = centreX - size.x / 2;
    right = centreX + size.x / 2;
    bottom = bounds.y;
    top = bounds.y + size.y;
    centre = {(left + right) / 2, (top + bottom) / 2};
  }

  void Update(const sd::Rect& bounds) {
    const float shiftX = Shift(bounds.x, bounds.x + bounds.width, left, right);
    left += shiftX;
    right += shiftX;
    const float shiftY = Shift(bounds.y, bounds.y + bounds.height, bottom, top);
    top += shiftY;
    bottom += shiftY;
    centre = {(left + right) / 2, (top + bottom) / 2};
    velocity = {shiftX, shiftY};
  }

 private:
  // How far the edges [low, high] move along one axis for a box spanning [min, max].
  static float Shift(float min, float max, float low, float high) {
    if (min < low) return min - low;
    if (max > high) return max - high;
    return 0;
  }
};

}  // namespace presentation
