// A Tiled tileset as used by one map: its first global id, its atlas image or per-tile images,
// and the tiles it describes.
#pragma once

#include <map>
#include <string>

#include "platform/tiled/TiledTile.h"

namespace sd {

struct TiledTileset {
  uint32_t firstGid = 1;
  std::string name;
  std::string source;  // asset-relative file of an external tileset; empty when embedded
  int tileWidth = 0, tileHeight = 0;
  int tileCount = 0;
  int columns = 0;  // 0 for an image collection
  int margin = 0, spacing = 0;
  std::string image;  // asset-relative atlas image; empty for an image collection
  int imageWidth = 0, imageHeight = 0;
  std::map<int, TiledTile> tiles;  // only the tiles the tileset says something about

  // True when local id belongs to this tileset.
  bool Has(int localId) const;
  const TiledTile* Find(int localId) const;
  // One past the highest local id in use: tileCount for atlases, highest tile id + 1 for
  // collections (their ids may have gaps).
  int idLimit() const;
};

}  // namespace sd
