// Column layout of child rectangles.
#include "platform/ui/VerticalLayout.h"

#include "platform/core/Reflection.h"

#include "platform/ui/RectTransform.h"

namespace sd {

// Turns a list of child rectangles into a column by rewriting their anchors, pivot, size and
// offset, and sums the same row heights for the container. Both go through HeightOf, so placement
// and total agree.
void VerticalLayout::Describe(TypeInfo<VerticalLayout>& t) {
  t.Field("spacing", &VerticalLayout::spacing);
  t.Field("paddingLeft", &VerticalLayout::paddingLeft);
  t.Field("paddingRight", &VerticalLayout::paddingRight);
  t.Field("paddingTop", &VerticalLayout::paddingTop);
  t.Field("paddingBottom", &VerticalLayout::paddingBottom);
  t.Field("childHeight", &VerticalLayout::childHeight);
  t.Field("fitContentHeight", &VerticalLayout::fitContentHeight);
}

float VerticalLayout::HeightOf(const RectTransform& child) const {
  return childHeight > 0 ? childHeight : child.sizeDelta.y;
}

void VerticalLayout::Arrange(const std::vector<RectTransform*>& children) const {
  float y = -paddingTop;
  for (RectTransform* child : children) {
    float h = HeightOf(*child);
    child->anchorMin = {0, 1};
    child->anchorMax = {1, 1};
    child->pivot = {0.5f, 1};
    // Anchored to both sides, so the width is relative: paddings of 10 and 30 in a container 200
    // wide give -40 and an offset of -10, a child from 10 to 170.
    child->sizeDelta = {-(paddingLeft + paddingRight), h};
    child->anchoredPosition = {(paddingLeft - paddingRight) / 2, y};
    y -= h + spacing;
  }
}

float VerticalLayout::ContentHeight(const std::vector<RectTransform*>& children) const {
  float total = paddingTop + paddingBottom;
  for (RectTransform* child : children) total += HeightOf(*child);
  // Gaps lie between rows only: three rows have two.
  if (children.size() > 1) total += spacing * static_cast<float>(children.size() - 1);
  return total;
}

}  // namespace sd
