// A layer of a Tiled map: tiles, objects, an image, or a group of further layers.
#pragma once

#include <string>
#include <vector>

#include "platform/tiled/TiledGid.h"
#include "platform/tiled/TiledObject.h"
#include "platform/tiled/TiledProperties.h"

namespace sd {

enum class TiledLayerKind { Tiles, Objects, Image, Group };

struct TiledLayer {
  TiledLayerKind kind = TiledLayerKind::Tiles;
  int id = 0;
  std::string name;
  std::string className;
  bool visible = true;
  float opacity = 1;
  std::string tint;                // "#aarrggbb" or empty
  float offsetX = 0, offsetY = 0;  // pixels, y down
  TiledProperties properties;

  int width = 0, height = 0;  // tile layers: cells; tiles[row * width + column], row 0 on top
  std::vector<TiledGid> tiles;
  std::vector<TiledObject> objects;  // object layers
  std::vector<TiledLayer> layers;    // groups
};

}  // namespace sd
