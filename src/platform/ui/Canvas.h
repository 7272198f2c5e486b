// The root of a UI tree: everything under an active canvas is laid out in canvas units and drawn
// over the world. Canvas units map to screen pixels by a factor chosen from the reference
// resolution, so a layout made for 1920x1080 fits any phone screen. A canvas that fits to the view
// lays out inside the game view (the letterboxed band in portrait) and the screen's safe area,
// scaled so that the whole reference rectangle fits: a wider or taller view adds room at the
// sides or at the top and bottom, and elements anchored to corners move into those corners.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfoFwd.h"

namespace sd {

class Canvas : public Behaviour {
 public:
  Vec2 referenceResolution{1920, 1080};  // canvas units the layout was made for
  float matchWidthOrHeight = 0.5f;       // 0: scale by width, 1: by height, between: blend (log)
  int sortingOrder = 0;                  // higher canvases draw above and are hit first
  bool fitToView = false;

  // The screen rectangle (pixels, y down) the canvas lays out in.
  Rect ScreenArea() const;

  // Screen pixels per canvas unit for a screen of the given size.
  float ScaleFactorFor(int screenWidth, int screenHeight) const;

  static void Describe(TypeInfo<Canvas>& t);
};

}  // namespace sd
