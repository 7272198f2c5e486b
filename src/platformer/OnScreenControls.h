// Shows the level's on-screen controls where they are wanted: on a touch screen (from the first
// finger that touches it), or from the start when asked for (the app's --touch-controls); a
// desktop played with keys never sees them. While shown it keeps the buttons at least the
// minimum touch size (9 mm, which is 57 px at 160 dpi, scaled by the screen's DPI) by growing
// every button of a panel by one factor, out from the screen corner it is anchored to, so the
// layout keeps its shape. The factor stops short of where two buttons of one panel would meet,
// a button would leave the canvas, or a button would reach into the band kept clear at the top
// (the HUD rows).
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
  float keepClearTop = 0;                           // canvas units at the top no button enters

  // The smallest side a button may show with, in screen pixels, at a DPI.
  static float MinButtonPixels(float dpi);

  // One button as laid out in the scene, in canvas units: its anchor (a corner, 0..1), its
  // centre's offset from that anchor and its size; `group` tells the panels apart.
  struct Placement {
    sd::Vec2 anchor, offset, size;
    const void* group = nullptr;
  };
  // The factor, from 1 up to `wanted`, by which the placements may grow out from their anchors
  // on a canvas of `canvasSize` units without two of one group overlapping, any leaving the
  // canvas, or any entering the top `keepClearTop` units. 1 when even that does not fit.
  static float FittingGrowth(const std::vector<Placement>& placements, sd::Vec2 canvasSize,
                             float keepClearTop, float wanted);

  static void Describe(sd::TypeInfo<OnScreenControls>& t);

  void Start() override;
  void Update() override;

 private:
  void KeepTouchSize();
  void Apply(float growth);

  std::vector<Placement> placements_;  // as laid out in the scene, taken on the first sizing
  sd::Vec2 sizedFor_{-1, -1};          // the canvas size and pixels per unit last sized for
  float sizedScale_ = -1, sizedDpi_ = -1;
};

}  // namespace platformer
