// Drawing a wrapped, offset texture without texture wrap support in the device: the quad is
// cut where the texture repeats and each piece copies its part of the picture.
#include "platform/render/TextureScroller.h"

#include "platform/core/Reflection.h"

#include <cmath>
#include <vector>

#include "platform/core/Transform.h"

namespace sd {

namespace {
struct Piece {
  float f0, f1;  // fraction of the quad
  float t0, t1;  // fraction of the texture
};

// Splits uv range [start, start + length] where it crosses whole textures.
void Split(float start, float length, std::vector<Piece>& out) {
  out.clear();
  if (length <= 0) return;
  const float end = start + length;
  for (float u = start; u < end && out.size() < 64;) {
    const float k = std::floor(u);
    const float stop = std::min(k + 1, end);
    out.push_back({(u - start) / length, (stop - start) / length, u - k, stop - k});
    u = stop;
  }
}
}  // namespace

Rect TextureScroller::worldRect() const {
  Vec2 s = size;
  if ((s.x <= 0 || s.y <= 0) && texture) s = texture->size();
  const Vec3 scale = transform().lossyScale();
  s = {s.x * std::fabs(scale.x), s.y * std::fabs(scale.y)};
  const Vec2 c = transform().position().xy();
  return {c.x - s.x / 2, c.y - s.y / 2, s.x, s.y};
}

void TextureScroller::Draw(const RenderFrame& frame) {
  if (!texture || color.a <= 0) return;
  const Rect w = worldRect();
  const Vec2 tl = frame.ToScreen({w.x, w.y + w.height}), br = frame.ToScreen({w.x + w.width, w.y});
  const Rect dest{tl.x, tl.y, br.x - tl.x, br.y - tl.y};
  if (!frame.OnScreen(dest)) return;
  DrawQuad q;
  // One repeat of the texture covers dest / tiling pixels: the density it is drawn at.
  const Vec2 drawnAt{tiling.x > 0 ? std::fabs(dest.width) / tiling.x / texture->size().x : 0,
                     tiling.y > 0 ? std::fabs(dest.height) / tiling.y / texture->size().y : 0};
  const SpriteVariant* variant = texture->VariantFor(drawnAt);
  q.texture = frame.TextureOf(variant ? variant->page : texture->page);
  if (!q.texture) return;
  q.color = color;
  q.opaque = variant ? variant->opaque : texture->opaque;
  const Rect src = variant ? variant->rect : texture->rect;
  std::vector<Piece> across, up;
  Split(offset.x, tiling.x, across);
  Split(offset.y, tiling.y, up);
  for (const Piece& v : up) {
    // v grows upwards on screen while texture rows grow downwards.
    const float y0 = std::round(dest.y + (1 - v.f1) * dest.height);
    const float y1 = std::round(dest.y + (1 - v.f0) * dest.height);
    const float sy0 = src.y + std::round((1 - v.t1) * src.height);
    const float sy1 = src.y + std::round((1 - v.t0) * src.height);
    for (const Piece& u : across) {
      const float x0 = std::round(dest.x + u.f0 * dest.width);
      const float x1 = std::round(dest.x + u.f1 * dest.width);
      const float sx0 = src.x + std::round(u.t0 * src.width);
      const float sx1 = src.x + std::round(u.t1 * src.width);
      if (x1 <= x0 || y1 <= y0 || sx1 <= sx0 || sy1 <= sy0) continue;
      q.dest = {x0, y0, x1 - x0, y1 - y0};
      q.source = {sx0, sy0, sx1 - sx0, sy1 - sy0};
      frame.device().Draw(q);
    }
  }
}

void TextureScroller::Describe(TypeInfo<TextureScroller>& t) {
  t.Base<Renderer>();
  t.Field("texture", &TextureScroller::texture);
  t.Field("size", &TextureScroller::size);
  t.Field("tiling", &TextureScroller::tiling);
  t.Field("offset", &TextureScroller::offset);
  t.Field("color", &TextureScroller::color);
}

}  // namespace sd
