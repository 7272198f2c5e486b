// A grid of tiles cut from a tileset sprite sheet, drawn in one colour tint. Cell (x, y) covers
// the world rectangle from origin + (x, y) * tileSize to one tile further, relative to the
// object's position; y grows upwards. Only cells in view are drawn. The map loader fills it
// with SetTile.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace sd {

class TileMap : public Renderer {
 public:
  // Sheet path whose cells are "<tileset>/0", "<tileset>/1", ... (the atlas grid sidecar).
  std::string tileset;
  Vec2 tileSize{1, 1};  // world units per cell
  Vec2 origin;          // world offset of cell (0, 0) from the object's position
  Color color = Color::White();

  struct Tile {
    int index = -1;  // -1: empty
    bool flipX = false, flipY = false;
    bool rotate90 = false;  // a quarter turn clockwise, applied after the flips
  };

  // Sets a cell; a negative index clears it. The grid grows to hold any cell.
  void SetTile(int x, int y, int spriteIndex, bool flipX = false, bool flipY = false,
               bool rotate90 = false);
  void ClearTile(int x, int y) { SetTile(x, y, -1); }
  Tile GetTile(int x, int y) const;
  bool HasTile(int x, int y) const { return GetTile(x, y).index >= 0; }
  void ClearAllTiles();
  // Overrides the sheet with sprites given directly (index = position in the list).
  void SetTileSprites(std::vector<std::shared_ptr<Sprite>> sprites);
  // Cell containing a world point.
  void WorldToCell(Vec2 world, int& x, int& y) const;
  Vec2 CellToWorld(int x, int y) const;  // the cell's bottom-left corner

  void Draw(const RenderFrame& frame) override;

  static void Describe(TypeInfo<TileMap>& t);

 private:
  const Sprite* SpriteFor(int index);
  void Grow(int x, int y);
  Tile* At(int x, int y);

  std::vector<Tile> cells_;
  int minX_ = 0, minY_ = 0, width_ = 0, height_ = 0;
  std::vector<std::shared_ptr<Sprite>> sprites_;  // by index, filled on first use
  std::string loadedTileset_;
  bool explicitSprites_ = false;
};

}  // namespace sd
