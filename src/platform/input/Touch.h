// One finger on the screen as the game reads it for the current frame.
#pragma once

#include "platform/core/Math.h"

namespace sd {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;  // stable while the finger is down; the lowest free number when it lands
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;       // screen pixels, origin top-left, y down
  Vec2 deltaPosition;  // movement since the previous frame, pixels
};

}  // namespace sd
