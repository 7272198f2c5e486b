// Whether a point lies far outside the main camera's view, for enemies that rest off screen. The
// view is worked out once a frame for all of them.
#pragma once

#include "platform/core/Math.h"

namespace platformer {

class EnemyView {
 public:
  // True when `point` is more than `margin` outside the view; false without a camera.
  static bool FarOutside(sd::Vec2 point, float margin);
  // Whether there is a main camera this frame.
  static bool Known();
};

}  // namespace platformer
