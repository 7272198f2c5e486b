// Sprite placement: pivot at the object's position, world units through pixels-per-unit.
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Reflection.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace sd {

Rect SpriteRenderer::worldRect() const {
  if (!sprite) return {};
  const Vec3 scale = transform().lossyScale();
  const Vec2 size{sprite->size().x * std::fabs(scale.x), sprite->size().y * std::fabs(scale.y)};
  const bool fx = flipX != (scale.x < 0), fy = flipY != (scale.y < 0);
  const Vec2 pivot{fx ? 1 - sprite->pivot.x : sprite->pivot.x,
                   fy ? 1 - sprite->pivot.y : sprite->pivot.y};
  const Vec2 p = transform().position().xy();
  return {p.x - pivot.x * size.x, p.y - pivot.y * size.y, size.x, size.y};
}

void SpriteRenderer::Draw(const RenderFrame& frame) {
  if (!sprite || color.a <= 0) return;
  const Vec3 scale = transform().lossyScale();
  const bool fx = flipX != (scale.x < 0), fy = flipY != (scale.y < 0);
  const float ppu = frame.pixelsPerUnit();
  // The picture cooked nearest the density it is drawn at (picked every frame, so a resized
  // window or another display gets its own): its size, in its own texels, is what lands on
  // screen unscaled.
  const SpriteVariant* v = sprite->VariantFor({ppu * std::fabs(scale.x), ppu * std::fabs(scale.y)});
  const Rect& rect = v ? v->rect : sprite->rect;
  const float texelsPerUnit = v ? v->pixelsPerUnit : sprite->pixelsPerUnit;
  const float w = rect.width / texelsPerUnit * std::fabs(scale.x) * ppu;
  const float h = rect.height / texelsPerUnit * std::fabs(scale.y) * ppu;
  // Pivot in dest pixels from the top-left; a flip mirrors it with the picture.
  const Vec2 pivot{(fx ? 1 - sprite->pivot.x : sprite->pivot.x) * w,
                   (fy ? sprite->pivot.y : 1 - sprite->pivot.y) * h};
  const Vec2 at = frame.ToScreen(transform().position().xy());
  DrawQuad q;
  q.dest = {at.x - pivot.x, at.y - pivot.y, w, h};
  q.angleDegrees = -transform().rotation();  // world turns counter-clockwise, the screen clockwise
  if (std::fabs(std::remainder(q.angleDegrees, 360.0f)) < 1e-3f) q.angleDegrees = 0;
  const float reach = q.angleDegrees == 0 ? 0 : std::sqrt(w * w + h * h);
  if (!frame.OnScreen({q.dest.x - reach, q.dest.y - reach, w + 2 * reach, h + 2 * reach})) return;
  q.texture = frame.TextureOf(v ? v->page : sprite->page);
  if (!q.texture) return;
  q.source = rect;
  q.pivot = pivot;
  q.flipX = fx;
  q.flipY = fy;
  q.color = color;
  q.opaque = v ? v->opaque : sprite->opaque;
  frame.device().Draw(q);
}

void SpriteRenderer::Describe(TypeInfo<SpriteRenderer>& t) {
  t.Base<Renderer>();
  t.Field("sprite", &SpriteRenderer::sprite);
  t.Field("color", &SpriteRenderer::color);
  t.Field("flipX", &SpriteRenderer::flipX);
  t.Field("flipY", &SpriteRenderer::flipY);
}

}  // namespace sd
