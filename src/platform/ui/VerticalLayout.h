// Stacks its children top to bottom (a list of leaderboard rows, a column of buttons): each child
// spans the width inside the padding and keeps its own height, or takes childHeight. With
// fitContentHeight the container grows to hold them, which is what a scroll view's content needs.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace sd {

class RectTransform;

class VerticalLayout : public Behaviour {
 public:
  float spacing = 0;  // canvas units between rows
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  float childHeight = 0;  // 0: each child keeps its own height (sizeDelta.y)
  bool fitContentHeight = true;

  // Places the children inside the container (their anchors, pivot, size and offset).
  void Arrange(const std::vector<RectTransform*>& children) const;
  // The container height that holds the children, in canvas units.
  float ContentHeight(const std::vector<RectTransform*>& children) const;

  static void Describe(TypeInfo<VerticalLayout>& t);

 private:
  float HeightOf(const RectTransform& child) const;
};

}  // namespace sd
