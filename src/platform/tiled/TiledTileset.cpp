// Tile lookup in a tileset.
#include "platform/tiled/TiledTileset.h"

#include <algorithm>

namespace sd {

bool TiledTileset::Has(int localId) const {
  if (localId < 0) return false;
  // Without a sheet, a tile exists only as an entry of its own (an image collection).
  if (image.empty()) return tiles.count(localId) != 0;
  return localId < tileCount;
}

const TiledTile* TiledTileset::Find(int localId) const {
  auto it = tiles.find(localId);
  return it == tiles.end() ? nullptr : &it->second;
}

int TiledTileset::idLimit() const {
  int limit = tileCount;
  if (!tiles.empty()) limit = std::max(limit, tiles.rbegin()->first + 1);
  return limit;
}

}  // namespace sd
