// Choice of the jump touch.
#include "runner/JumpTap.h"

#include <algorithm>

namespace runner {

// Judges one touch per call: while a finger listed earlier rests off the UI, another finger's new
// tap does not count.
bool JumpTap::Counts(const std::vector<Touch>& touches) {
  if (touches.empty()) return false;
  auto chosen =
      std::find_if(touches.begin(), touches.end(), [](const Touch& t) { return !t.overUI; });
  if (chosen == touches.end()) chosen = touches.begin();
  return chosen->began && !chosen->overUI;
}

}  // namespace runner
