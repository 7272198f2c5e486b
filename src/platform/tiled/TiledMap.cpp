// Global tile id lookup.
#include "platform/tiled/TiledMap.h"

namespace sd {

// Relies on tilesets being sorted: with firstGids 1 and 101, gid 150 is local id 49 of the second.
const TiledTileset* TiledMap::FindTileset(uint32_t gid) const {
  const TiledTileset* found = nullptr;
  for (const auto& ts : tilesets)
    if (ts.firstGid <= gid) found = &ts;
  if (!found || !found->Has(static_cast<int>(gid - found->firstGid))) return nullptr;
  return found;
}

}  // namespace sd
