// A Tiled map (.tmj) as read from disk, before anything of the engine is made from it.
#pragma once

#include <string>
#include <vector>

#include "platform/tiled/TiledLayer.h"
#include "platform/tiled/TiledProperties.h"
#include "platform/tiled/TiledTileset.h"

namespace sd {

struct TiledMap {
  std::string file;                   // asset-relative, for error lines
  int width = 0, height = 0;          // cells
  int tileWidth = 0, tileHeight = 0;  // pixels
  std::string className;
  TiledProperties properties;
  std::vector<TiledTileset> tilesets;  // ordered by firstGid
  std::vector<TiledLayer> layers;      // bottom to top, as drawn

  // The tileset a global id (flags cleared) belongs to, or null.
  const TiledTileset* FindTileset(uint32_t gid) const;
};

}  // namespace sd
