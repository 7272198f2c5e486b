// Rectangle placement from anchors, pivot, size and offset.
#include "platform/ui/RectTransform.h"

#include "platform/core/Reflection.h"

namespace sd {

// Computes a UI rectangle from its parent's and keeps the results of layout. ComputeLocalRect only
// returns a canvas rectangle and stores nothing; the getters change only when SetLayoutResult is
// called.
void RectTransform::Describe(TypeInfo<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin);
  t.Field("anchorMax", &RectTransform::anchorMax);
  t.Field("pivot", &RectTransform::pivot);
  t.Field("sizeDelta", &RectTransform::sizeDelta);
  t.Field("anchoredPosition", &RectTransform::anchoredPosition);
}

// The pivot stays as it was; with no extra size and no offset it does not affect the resulting
// rectangle.
void RectTransform::StretchToParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

Rect RectTransform::ComputeLocalRect(const Rect& parent) const {
  Vec2 low{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
  Vec2 high{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
  // Parent x 0 and width 400, anchors 0.25 and 0.75, sizeDelta 20: the width is 220, and a centred
  // pivot at 200 puts x at 90.
  Vec2 size = high - low + sizeDelta;
  Vec2 pivotAt{low.x + (high.x - low.x) * pivot.x + anchoredPosition.x,
               low.y + (high.y - low.y) * pivot.y + anchoredPosition.y};
  return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

void RectTransform::SetLayoutResult(const Rect& canvasRect, const Rect& screenRect, float scale) {
  canvasRect_ = canvasRect;
  screenRect_ = screenRect;
  canvasScale_ = scale;
}

}  // namespace sd
