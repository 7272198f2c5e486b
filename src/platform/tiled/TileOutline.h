// Outlines of the solid cells of a tile grid: each connected group of solid cells becomes closed
// loops around its border (and around any holes), with no inner edges. A body sliding along a
// floor or wall then meets one unbroken chain instead of a seam at every tile.
#pragma once

#include <vector>

namespace sd {

class TileOutline {
 public:
  struct Corner {
    int x = 0, y = 0;
    bool operator==(const Corner&) const = default;
  };
  using Loop = std::vector<Corner>;

  // solid[y * width + x], row 0 at the bottom (y up). Corners are cell-corner coordinates.
  // Every loop keeps the solid side on its left: outer borders run counter-clockwise, holes
  // clockwise. Straight runs are one edge; cells touching only at a corner get separate loops.
  static std::vector<Loop> Trace(int width, int height, const std::vector<bool>& solid);
};

}  // namespace sd
