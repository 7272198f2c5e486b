// The cells of one tile layer of a Tiled map, kept as data so that the layer survives being
// saved in a template and cloned: when the object wakes, they are written into the TileMap on
// the same object.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace sd {

template <class T>
class TypeInfo;

class TiledTileCells : public Component {
 public:
  // Bits of a cell's flags.
  static constexpr int kFlipX = 1;
  static constexpr int kFlipY = 2;
  static constexpr int kRotate90 = 4;  // a quarter turn clockwise after the flips

  // Four numbers per cell: x, y, sprite index, flags (the bits above).
  std::vector<int> cells;
  // Sprite paths by index for image-collection tilesets; empty when the TileMap's sheet is used.
  std::vector<std::string> sprites;

  void Awake() override;
  static void Describe(TypeInfo<TiledTileCells>& t);
};

}  // namespace sd
