// Merging solid tiles into outline loops: one loop per group of cells, holes, diagonal pinches,
// straight runs as single edges, and the solid side always on the left.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/tiled/TileOutline.h"

namespace {

using Loop = sd::TileOutline::Loop;

// Rows are written top to bottom as they look; '#' is solid.
std::vector<bool> Grid(const std::vector<std::string>& rows) {
  int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
  std::vector<bool> g(size_t(w) * h);
  for (int r = 0; r < h; ++r)
    for (int x = 0; x < w; ++x) g[size_t(h - 1 - r) * w + x] = rows[r][x] == '#';
  return g;
}

long long TwiceArea(const Loop& l) {
  long long a = 0;
  for (size_t i = 0; i < l.size(); ++i) {
    const auto& p = l[i];
    const auto& q = l[(i + 1) % l.size()];
    a += static_cast<long long>(p.x) * q.y - static_cast<long long>(q.x) * p.y;
  }
  return a;
}

// The loop rotated to start at its lowest-left corner, for comparison.
Loop Normal(Loop l) {
  auto first = std::min_element(l.begin(), l.end(), [](const auto& a, const auto& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  std::rotate(l.begin(), first, l.end());
  return l;
}

TEST(TileOutlineTest, LoopsFollowTheBorderOfEachGroup) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::vector<Loop> loops;  // normalised, in the order the groups are found (bottom row first)
  } cases[] = {
      {"empty", {"...", "..."}, {}},
      {"one tile", {"...", ".#."}, {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}}},
      {"a floor is one box", {"####"}, {{{0, 0}, {4, 0}, {4, 1}, {0, 1}}}},
      {"a step", {"#..", "###"}, {{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 2}, {0, 2}}}},
      {"two islands",
       {"#.#"},
       {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{2, 0}, {3, 0}, {3, 1}, {2, 1}}}},
      {"diagonal pinch stays two loops",
       {".#", "#."},
       {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{1, 1}, {2, 1}, {2, 2}, {1, 2}}}},
      {"a ring and its hole",
       {"###", "#.#", "###"},
       {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}}},
  };
  for (const auto& c : cases) {
    int w = static_cast<int>(c.rows[0].size()), h = static_cast<int>(c.rows.size());
    auto loops = sd::TileOutline::Trace(w, h, Grid(c.rows));
    ASSERT_EQ(loops.size(), c.loops.size()) << c.what;
    for (size_t i = 0; i < loops.size(); ++i)
      EXPECT_EQ(Normal(loops[i]), c.loops[i]) << c.what << " loop " << i;
  }
}

TEST(TileOutlineTest, SolidSideIsOnTheLeft) {
  // Outer borders wind counter-clockwise (positive area), holes clockwise; together they enclose
  // exactly the solid cells.
  auto grid = Grid({"#####.", "#...#.", "#.#.##", "#...#.", "######"});
  auto loops = sd::TileOutline::Trace(6, 5, grid);
  long long total = 0;
  int holes = 0;
  for (const auto& l : loops) {
    total += TwiceArea(l);
    holes += TwiceArea(l) < 0;
    // No corner in the middle of a straight run, and every edge is axis-aligned.
    for (size_t i = 0; i < l.size(); ++i) {
      const auto& a = l[(i + l.size() - 1) % l.size()];
      const auto& b = l[i];
      const auto& n = l[(i + 1) % l.size()];
      EXPECT_TRUE(a.x == b.x || a.y == b.y);
      EXPECT_FALSE((a.x == b.x && b.x == n.x) || (a.y == b.y && b.y == n.y));
    }
  }
  long long cells = std::count(grid.begin(), grid.end(), true);
  EXPECT_EQ(total, 2 * cells);
  EXPECT_EQ(holes, 1);
}

}  // namespace
