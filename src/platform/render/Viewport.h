// Where the game view sits on the screen. Aspects from 4:3 (or the main camera's minAspect, for a
// scene made to play in portrait too) to 21:9 fill the screen (the camera shows more or less
// world horizontally); anything narrower or wider gets black bars, so the picture is never
// stretched and never shows more than a 21:9 band.
#pragma once

#include "platform/core/Math.h"

namespace sd {

class Viewport {
 public:
  static constexpr float kMinAspect = 4.0f / 3.0f;
  static constexpr float kMaxAspect = 21.0f / 9.0f;

  // The view rectangle in screen pixels for a screen of that size.
  static Rect Pixels(int screenWidth, int screenHeight, float minAspect = kMinAspect);
  // The same for the current Screen size and the main camera's minAspect.
  static Rect Current();
};

}  // namespace sd
