// Merging touching outlines: a slope tile on a solid block becomes one loop with its slope as one
// edge, a half-height slope leaves the exposed part of its neighbour's side, shapes touching
// only at a corner stay apart, and the solid side stays on the left.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/tiled/ShapeOutline.h"

namespace {

using sd::ShapeOutline;
using Loop = ShapeOutline::Loop;

// The loop rotated to start at its lowest-left corner, for comparison.
Loop Normal(Loop l) {
  std::rotate(l.begin(),
              std::min_element(
                  l.begin(), l.end(),
                  [](const auto& a, const auto& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; }),
              l.end());
  return l;
}

long long TwiceArea(const Loop& l) {
  long long a = 0;
  for (size_t i = 0; i < l.size(); ++i) {
    const auto& p = l[i];
    const auto& q = l[(i + 1) % l.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return a;
}

TEST(ShapeOutlineTest, TouchingShapesBecomeOneOutlineWithoutTheirSharedEdges) {
  const Loop square{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  struct Case {
    const char* what;
    std::vector<Loop> in;
    std::vector<Loop> out;
  } cases[] = {
      {"one shape stays", {square}, {square}},
      {"two slope tiles on a block: the slope is one edge",
       {{{0, 2}, {2, 2}, {2, 4}},
        {{2, 2}, {4, 2}, {4, 4}, {2, 4}},
        {{2, 4}, {4, 4}, {4, 6}},
        {{0, 0}, {4, 0}, {4, 2}, {0, 2}}},
       {{{0, 0}, {4, 0}, {4, 6}, {0, 2}}}},
      {"a half-height rise beside a block leaves the block's upper side",
       {{{0, 0}, {2, 0}, {2, 1}}, {{2, 0}, {4, 0}, {4, 2}, {2, 2}}},
       {{{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 1}}}},
      {"corner contact stays two loops",
       {square, {{2, 2}, {4, 2}, {4, 4}, {2, 4}}},
       {square, {{2, 2}, {4, 2}, {4, 4}, {2, 4}}}},
  };
  for (const Case& c : cases) {
    auto loops = ShapeOutline::Merge(c.in);
    ASSERT_EQ(loops.size(), c.out.size()) << c.what;
    std::sort(loops.begin(), loops.end(),
              [](const Loop& a, const Loop& b) { return Normal(a) < Normal(b); });
    for (size_t i = 0; i < loops.size(); ++i) {
      EXPECT_EQ(Normal(loops[i]), Normal(c.out[i])) << c.what << " loop " << i;
      EXPECT_GT(TwiceArea(loops[i]), 0) << c.what;  // solid on the left
    }
  }
}

TEST(ShapeOutlineTest, ARingLeavesItsHoleRunningClockwise) {
  // Four blocks around an empty middle.
  std::vector<Loop> in = {{{0, 0}, {3, 0}, {3, 1}, {0, 1}},
                          {{0, 2}, {3, 2}, {3, 3}, {0, 3}},
                          {{0, 1}, {1, 1}, {1, 2}, {0, 2}},
                          {{2, 1}, {3, 1}, {3, 2}, {2, 2}}};
  auto loops = ShapeOutline::Merge(in);
  ASSERT_EQ(loops.size(), 2u);
  long long total = 0;
  int holes = 0;
  for (const auto& l : loops) {
    total += TwiceArea(l);
    holes += TwiceArea(l) < 0;
  }
  EXPECT_EQ(holes, 1);
  EXPECT_EQ(total, 2 * 8);  // the ring's area
}

}  // namespace
