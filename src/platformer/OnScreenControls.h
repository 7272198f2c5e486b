// Shows the level's on-screen controls where they are wanted: on a touch screen (from the first
// finger that touches it), or from the start when asked for (the app's --touch-controls); a
// desktop played with keys never sees them. While shown it keeps every button at least the
// minimum touch size: 9 mm, which is 57 px at 160 dpi, scaled by the screen's DPI.
// Depends on: platform core/input/ui.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/ui/RectTransform.h"

namespace platformer {

class OnScreenControls : public sd::Behaviour {
 public:
  static inline bool forced = false;  // --touch-controls
  static constexpr float kMinTouchMillimetres = 9;

  sd::Ref<sd::SceneObject> controls;                // the panels' holder, hidden until wanted
  std::vector<sd::Ref<sd::RectTransform>> buttons;  // kept at least the minimum size

  // The smallest side a button may show with, in screen pixels, at a DPI.
  static float MinButtonPixels(float dpi);

  static void Describe(sd::TypeInfo<OnScreenControls>& t);

  void Start() override;
  void Update() override;

 private:
  void KeepTouchSize();
};

}  // namespace platformer
