// Game-facing input calls for the current frame: touches, keys by name, the mouse. Key names are
// lower-case: "space", "s", "escape", "return", "tab", "backspace", "left", "right", "up", "down",
// "f11", ... A gamepad's A is "space", X is "s", Start is "escape", d-pad and left stick the
// arrows.
#pragma once

#include <string_view>

#include "platform/core/Math.h"
#include "platform/input/Touch.h"

namespace sd {

class Input {
 public:
  static int touchCount();
  // The touch at index (in the order fingers landed); a default touch for a bad index.
  static Touch GetTouch(int index);
  // Whether a finger (not the mouse acting as a touch) has touched the screen since start: the
  // sign of a touch screen in use.
  static bool touchScreenUsed();

  static bool GetKey(std::string_view name);      // held now
  static bool GetKeyDown(std::string_view name);  // went down this frame
  static bool GetKeyUp(std::string_view name);    // went up this frame
  static bool anyKey();                           // any key or mouse button held
  static bool anyKeyDown();

  static Vec2 mousePosition();  // screen pixels, y down
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
};

}  // namespace sd
