// A tile reference as Tiled stores it: a global tile id with flip/rotation flags in its top bits.
#pragma once

#include <cstdint>

namespace sd {

struct TiledGid {
  static constexpr uint32_t kFlipX = 0x80000000u;
  static constexpr uint32_t kFlipY = 0x40000000u;
  static constexpr uint32_t kDiagonal = 0x20000000u;
  static constexpr uint32_t kHexRotate = 0x10000000u;
  static constexpr uint32_t kFlagMask = kFlipX | kFlipY | kDiagonal | kHexRotate;

  uint32_t id = 0;  // 0 = no tile
  bool flipX = false;
  bool flipY = false;
  bool diagonal = false;  // swap x and y before flipping (how Tiled encodes 90 degree turns)
  bool hexRotate = false;

  // The id with every flag bit cleared, so that tileset lookup never sees them.
  static constexpr TiledGid Decode(uint32_t raw) {
    TiledGid g;
    g.id = raw & ~kFlagMask;
    g.flipX = (raw & kFlipX) != 0;
    g.flipY = (raw & kFlipY) != 0;
    g.diagonal = (raw & kDiagonal) != 0;
    g.hexRotate = (raw & kHexRotate) != 0;
    return g;
  }
  bool empty() const { return id == 0; }
  constexpr bool operator==(const TiledGid&) const = default;
};

}  // namespace sd
