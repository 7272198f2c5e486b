// Confinement geometry on its own: boxes, slanted and rotated outlines, views too big to fit.
#include <gtest/gtest.h>

#include <vector>

#include "platform/camerarig/ViewConfinement.h"

namespace sd {
namespace {

// True when every corner of the view lies inside the convex counter-clockwise hull.
bool ViewInside(const std::vector<Vec2>& hull, Vec2 c, Vec2 h) {
  const Vec2 corners[] = {{c.x - h.x, c.y - h.y},
                          {c.x + h.x, c.y - h.y},
                          {c.x + h.x, c.y + h.y},
                          {c.x - h.x, c.y + h.y}};
  for (Vec2 p : corners)
    for (size_t i = 0; i < hull.size(); ++i) {
      Vec2 a = hull[i], b = hull[(i + 1) % hull.size()];
      if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < -1e-3f) return false;
    }
  return true;
}

struct Case {
  const char* what;
  std::vector<Vec2> outline;
  Vec2 centre, half, expected;
};

TEST(ViewConfinementTest, MovesTheViewToTheNearestCentreWhereItFits) {
  const std::vector<Vec2> box = {{0, 0}, {20, 0}, {20, 10}, {0, 10}};
  const std::vector<Vec2> triangle = {{0, 0}, {20, 0}, {0, 20}};
  const std::vector<Vec2> diamond = {{0, -10}, {10, 0}, {0, 10}, {-10, 0}};
  const Case cases[] = {
      {"inside stays", box, {10, 5}, {2, 1}, {10, 5}},
      {"past the left edge", box, {-5, 5}, {2, 1}, {2, 5}},
      {"past a corner", box, {30, 30}, {2, 1}, {18, 9}},
      {"clockwise outline", {{0, 0}, {0, 10}, {20, 10}, {20, 0}}, {-5, 5}, {2, 1}, {2, 5}},
      // Against the slanted side x + y = 20 the top-right corner touches: cx + cy = 20 - 2 - 1.
      {"slanted side of a triangle", triangle, {15, 15}, {2, 1}, {8.5f, 8.5f}},
      {"diamond tip", diamond, {0, 20}, {1, 1}, {0, 8}},
      {"exactly as wide as the view", box, {3, 5}, {10, 1}, {10, 5}},
  };
  for (const Case& c : cases) {
    std::vector<Vec2> hull = ViewConfinement::ConvexHull(c.outline);
    Vec2 got = ViewConfinement::Confine(hull, c.centre, c.half);
    EXPECT_NEAR(got.x, c.expected.x, 1e-3f) << c.what;
    EXPECT_NEAR(got.y, c.expected.y, 1e-3f) << c.what;
    EXPECT_TRUE(ViewInside(hull, got, c.half)) << c.what;
  }
}

TEST(ViewConfinementTest, ViewTooBigIsCentredOnTheOutline) {
  const std::vector<Vec2> box = ViewConfinement::ConvexHull({{0, 0}, {4, 0}, {4, 2}, {0, 2}});
  Vec2 got = ViewConfinement::Confine(box, {50, -50}, {10, 10});
  EXPECT_NEAR(got.x, 2, 1e-3f);
  EXPECT_NEAR(got.y, 1, 1e-3f);

  // A thin slanted strip that no axis-aligned view of this shape fits: the result still lies
  // within the strip, near its middle.
  const std::vector<Vec2> strip = ViewConfinement::ConvexHull({{0, 0}, {1, 0}, {11, 10}, {10, 10}});
  got = ViewConfinement::Confine(strip, {100, 0}, {3, 3});
  EXPECT_TRUE(ViewInside(strip, got, {0, 0}));
}

TEST(ViewConfinementTest, HullDropsRepeatedAndCollinearPointsAndInnerPoints) {
  std::vector<Vec2> hull = ViewConfinement::ConvexHull(
      {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {5, 5}, {4, 10}});
  EXPECT_EQ(hull.size(), 4u);
  EXPECT_FLOAT_EQ(ViewConfinement::Area(hull), 100);
}

}  // namespace
}  // namespace sd
