// A picture to draw: a region of an atlas page, its pivot and its pixels-per-unit scale.
// Sprites are loaded by resource path without extension ("sprites/demo/coin"); a sprite that
// cannot be found becomes a visible placeholder (magenta checks) with one warning.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/PixelImage.h"
#include "platform/render/RenderDevice.h"

namespace sd {

// One page of pixels that sprites cut regions from. The device texture for it is made on the
// first draw (see RenderSystem::TextureOf), so loading sprites needs no renderer.
struct AtlasPage {
  AtlasPage();
  uint64_t id;                // unique for the process, keys the device texture cache
  std::string source;         // the PNG the page was read from (empty: made in memory)
  mutable PixelImage image;   // the CPU copy, if one was made; released once a texture holds it
  int width = 0, height = 0;  // of the page, kept when the copy is released

  // The pixels, read again from `source` if they were released.
  const PixelImage& Pixels() const;
  // Drops the CPU copy after an upload, when the page can be read again from its file: a texture
  // holds the picture, and keeping both would double the memory of every atlas.
  void ReleasePixels() const;
  // A device texture of the page: a page without a CPU copy is decoded by the device straight
  // into the texture; null (logged) when it cannot be made.
  std::unique_ptr<Texture> MakeTexture(RenderDevice& device) const;
};

// The parts of a picture that a sliced UI image keeps at their own size (fractions of the
// sprite's width for left and right, of its height for bottom and top); all zero: none.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

// The picture of a sprite cooked at another density (see Atlas).
struct SpriteVariant {
  float density = 0;
  std::shared_ptr<const AtlasPage> page;
  Rect rect;
  float pixelsPerUnit = 100;
  bool opaque = false;
};

class Sprite {
 public:
  std::string name;
  std::shared_ptr<const AtlasPage> page;
  Rect rect;               // texels of the page, y down
  Vec2 pivot{0.5f, 0.5f};  // 0..1 of the rect from its bottom-left corner (y up)
  float pixelsPerUnit = 100;
  bool placeholder = false;  // stands in for a sprite that was not found
  bool opaque = false;       // no transparent texel: drawn without blending
  SpriteBorder border;

  std::vector<SpriteVariant> variants;  // the same picture at other cooked densities

  // Size in world units.
  Vec2 size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
  // The variant whose texels per unit are nearest (by ratio, and within a tenth on both axes) to
  // drawing at `drawnAt` screen pixels per world unit across and up; null when the sprite itself
  // is nearer or none is near enough.
  const SpriteVariant* VariantFor(Vec2 drawnAt) const;

  // A sprite over a picture made in code (tests, generated textures) or read from `sourceFile`
  // (which can read it again once a texture holds it).
  static std::shared_ptr<Sprite> FromImage(std::string name, PixelImage image,
                                           float pixelsPerUnit = 100, Vec2 pivot = {0.5f, 0.5f},
                                           std::string sourceFile = {});
  // The magenta stand-in, 1 world unit square.
  static std::shared_ptr<Sprite> Placeholder(std::string name);
  // Resource loader: the cooked atlas index first, then a PNG file of that path. Never null.
  static std::shared_ptr<Sprite> Load(const std::string& path, std::string& error);
};

}  // namespace sd
