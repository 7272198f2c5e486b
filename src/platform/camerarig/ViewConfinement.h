// Geometry of keeping a rectangular view inside a convex outline: the centres at which the whole
// view fits form the outline shrunk by the view's half extents; the view goes to the nearest such
// centre. An outline narrower than the view on an axis centres the view on it along that axis.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace sd {

class ViewConfinement {
 public:
  // Counter-clockwise convex hull of the points, without repeated or collinear points.
  static std::vector<Vec2> ConvexHull(std::vector<Vec2> points);
  // Signed area (counter-clockwise positive).
  static float Area(const std::vector<Vec2>& polygon);
  // The view centre nearest to `centre` at which a view of halfExtents lies inside `hull`
  // (counter-clockwise, convex, at least 3 points). Where no such centre exists the view is
  // shrunk for the computation, so that it is centred on the outline instead.
  static Vec2 Confine(const std::vector<Vec2>& hull, Vec2 centre, Vec2 halfExtents);

 private:
  static std::vector<Vec2> ValidCentres(const std::vector<Vec2>& hull, Vec2 halfExtents);
  static Vec2 NearestPoint(const std::vector<Vec2>& region, Vec2 p);
};

}  // namespace sd
