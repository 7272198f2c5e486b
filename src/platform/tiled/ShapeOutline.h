// Outlines around closed shapes that touch along their edges: where two shapes share an edge (or
// part of one) in opposite directions it is dropped, and edges that continue each other in a
// straight line become one. A map's solid tiles and slope tiles then make one outline per piece
// of ground, the same as if it had been drawn as one polygon, so a body walking along it meets no
// seam where one tile ends and the next begins.
// Depends on: nothing.
#pragma once

#include <vector>

namespace sd {

class ShapeOutline {
 public:
  // Exact coordinates (a fine grid of the caller's choosing). Products of two coordinate
  // differences must fit in 64 bits: keep them within +-2^30.
  struct Point {
    long long x = 0, y = 0;
    auto operator<=>(const Point&) const = default;
  };
  using Loop = std::vector<Point>;

  // Each input loop is closed and keeps its solid side on the left (counter-clockwise); loops
  // may touch along edges and at corners but must not overlap in area. The result keeps the
  // solid side on the left too (holes run clockwise); shapes touching only at a corner stay
  // separate loops.
  static std::vector<Loop> Merge(const std::vector<Loop>& loops);
};

}  // namespace sd
