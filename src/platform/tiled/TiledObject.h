// One object of a Tiled object layer (or of a tile's collision shapes), in map pixels, y down.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/tiled/TiledGid.h"
#include "platform/tiled/TiledProperties.h"

namespace sd {

enum class TiledShape { Rectangle, Ellipse, Point, Polygon, Polyline, Tile, Text };

struct TiledObject {
  int id = 0;
  std::string name;
  // The object's class: "class" (Tiled 1.9 and later) or "type" (1.8 and older).
  std::string className;
  TiledShape shape = TiledShape::Rectangle;
  // (x, y) is the top-left corner, or the bottom-left one for tile objects; Tiled turns the
  // object clockwise by rotation degrees around that point.
  float x = 0, y = 0, width = 0, height = 0, rotation = 0;
  bool visible = true;
  TiledGid gid;                // tile objects only
  std::vector<Vec2> points;    // polygon/polyline, relative to (x, y)
  std::string templatePath;    // the template it was made from, asset-relative; empty if none
  TiledProperties properties;  // template properties merged under the instance's own
};

}  // namespace sd
