// What a tileset says about one of its tiles: its own image (image collections), class,
// properties and collision shapes.
#pragma once

#include <string>
#include <vector>

#include "platform/tiled/TiledObject.h"
#include "platform/tiled/TiledProperties.h"

namespace sd {

struct TiledTile {
  int id = 0;  // local to the tileset
  std::string className;
  std::string image;  // asset-relative path, for image-collection tilesets
  int imageWidth = 0, imageHeight = 0;
  TiledProperties properties;
  std::vector<TiledObject> collision;  // in the tile's pixels, y down

  // Solid tiles fill their whole cell and merge with solid neighbours: either a "solid" bool
  // property, or one collision rectangle that covers the tile.
  bool solid = false;
};

}  // namespace sd
