// Whether the touches of this frame ask the runner to jump. The jump touch is the first touch
// whose finger is not over a UI element (or the first touch, if all are); it counts only if it
// began this frame away from UI, so a touch that starts on a button never jumps.
#pragma once

#include <vector>

namespace runner {

class JumpTap {
 public:
  struct Touch {
    int fingerId = 0;
    bool began = false;   // in its first phase this frame
    bool overUI = false;  // its finger is over a UI element
  };

  // touches in the order the input system lists them.
  static bool Counts(const std::vector<Touch>& touches);
};

}  // namespace runner
