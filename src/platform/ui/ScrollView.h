// A window onto a taller (or wider) content rectangle: a finger drag or the mouse wheel moves the
// content, kept inside its range, and everything below the view is clipped to the view's
// rectangle. The content is expected to be anchored to the view's top edge (pivot y 1); the scroll
// view owns its anchoredPosition.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/ui/RectTransform.h"

namespace sd {

class ScrollView : public Behaviour {
 public:
  Ref<RectTransform> content;
  bool vertical = true;
  bool horizontal = false;
  float scrollSensitivity = 40;  // canvas units per wheel step

  // How far the content is moved: y down the content from its top, x along from its left edge.
  Vec2 scrollOffset() const { return offset_; }
  void SetScrollOffset(Vec2 offset) { offset_ = offset; }
  void ScrollToTop() { offset_ = {}; }

  // A finger moved by this many screen pixels (y down) while dragging the view.
  void Drag(Vec2 screenDelta, float canvasScale);
  // Wheel steps, positive away from the user (up): the content moves down.
  void Scroll(float steps);
  // Keeps the offset in range and moves the content; viewport in canvas units.
  void ApplyToContent(const Rect& viewport, float contentWidth, float contentHeight);

  static void Describe(TypeInfo<ScrollView>& t);

 private:
  Vec2 offset_;
};

}  // namespace sd
