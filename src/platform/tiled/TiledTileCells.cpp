// Filling a TileMap from cells loaded with a Tiled map.
#include "platform/tiled/TiledTileCells.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/TileMap.h"

namespace sd {

// Replays flat lists of sprite paths and integers into the TileMap found through GetComponent;
// without one it logs an error and stops.
void TiledTileCells::Awake() {
  TileMap* map = GetComponent<TileMap>();
  if (!map) {
    Log::Error("TILED: \"" + gameObject().name + "\" has tile cells but no TileMap");
    return;
  }
  if (!sprites.empty()) {
    std::vector<std::shared_ptr<Sprite>> list;
    list.reserve(sprites.size());
    // Every load result is pushed, so positions in list match those in sprites.
    for (const auto& path : sprites) list.push_back(Resources::Load<Sprite>(path));
    map->SetTileSprites(std::move(list));
  }
  // Four integers make one cell, the last holding flip bits. An incomplete tail is skipped: 10
  // integers give cells at 0 and 4, then 8 + 3 fails.
  for (size_t i = 0; i + 3 < cells.size(); i += 4) {
    int flags = cells[i + 3];
    map->SetTile(cells[i], cells[i + 1], cells[i + 2], (flags & kFlipX) != 0, (flags & kFlipY) != 0,
                 (flags & kRotate90) != 0);
  }
}

void TiledTileCells::Describe(TypeInfo<TiledTileCells>& t) {
  t.Field("cells", &TiledTileCells::cells);
  t.Field("sprites", &TiledTileCells::sprites);
}

}  // namespace sd
