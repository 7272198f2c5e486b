// Scroll offset handling.
#include "platform/ui/ScrollView.h"

#include "platform/core/Reflection.h"

#include <algorithm>

namespace sd {

// Keeps a scroll offset and places the content by it. Drag and Scroll only add to the offset,
// which may leave its range until ApplyToContent clamps it and moves the content.
void ScrollView::Describe(TypeInfo<ScrollView>& t) {
  t.Field("content", &ScrollView::content);
  t.Field("vertical", &ScrollView::vertical);
  t.Field("horizontal", &ScrollView::horizontal);
  t.Field("scrollSensitivity", &ScrollView::scrollSensitivity);
  t.Method("ScrollToTop", &ScrollView::ScrollToTop);
}

void ScrollView::Drag(Vec2 screenDelta, float canvasScale) {
  if (canvasScale <= 0) return;
  // Content follows the finger: dragging up (negative screen y) shows rows further down.
  if (vertical) offset_.y -= screenDelta.y / canvasScale;
  if (horizontal) offset_.x -= screenDelta.x / canvasScale;
}

// The wheel moves one axis: horizontal gets it only when vertical is off.
void ScrollView::Scroll(float steps) {
  if (vertical)
    offset_.y -= steps * scrollSensitivity;
  else if (horizontal)
    offset_.x -= steps * scrollSensitivity;
}

void ScrollView::ApplyToContent(const Rect& viewport, float contentWidth, float contentHeight) {
  // Content 900 high in a view of 300 allows 0 to 600; shorter content allows only 0. The inner
  // max also keeps the clamp bounds in order.
  offset_.y =
      vertical ? std::clamp(offset_.y, 0.0f, std::max(0.0f, contentHeight - viewport.height)) : 0;
  offset_.x =
      horizontal ? std::clamp(offset_.x, 0.0f, std::max(0.0f, contentWidth - viewport.width)) : 0;
  if (RectTransform* c = content.get()) c->anchoredPosition = {-offset_.x, offset_.y};
}

}  // namespace sd
