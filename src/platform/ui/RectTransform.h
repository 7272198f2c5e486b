// The rectangle of a UI element, placed relative to its parent's rectangle: anchors (fractions of
// the parent, 0..1, y up), pivot (fraction of its own rectangle), size beyond the anchor span and
// an offset of the pivot from the anchor point, all in canvas units. UiSystem computes the
// resulting screen rectangle each frame; it lives on the same object as the Transform.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfoFwd.h"

namespace sd {

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};  // canvas units added to the anchor span (the size when anchors meet)
  Vec2 anchoredPosition;     // canvas units from the anchor point to the pivot, y up

  // Stretches over the whole parent rectangle.
  void StretchToParent();

  // Canvas-space rectangle (x, y of the lower-left corner, y up) for a parent rectangle.
  Rect ComputeLocalRect(const Rect& parent) const;

  // Last layout's results: the screen rectangle as drawn and hit (pixels, y down; the local
  // scales of the transforms above and here included), the canvas-space rectangle of the layout
  // (scales excluded) and the screen pixels per canvas unit.
  const Rect& screenRect() const { return screenRect_; }
  const Rect& canvasRect() const { return canvasRect_; }
  float canvasScale() const { return canvasScale_; }
  void SetLayoutResult(const Rect& canvasRect, const Rect& screenRect, float scale);

  static void Describe(TypeInfo<RectTransform>& t);

 private:
  Rect screenRect_;
  Rect canvasRect_;
  float canvasScale_ = 1;
};

}  // namespace sd
