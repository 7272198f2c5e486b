// Text drawing: rasterise on change, then one textured quad placed by the alignment.
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/render/RenderDevice.h"
#include "platform/ui/TextRasterizer.h"

namespace sd {

namespace {
int HorizontalOf(Text::Alignment a) {
  return static_cast<int>(a) % 3;
}
int VerticalOf(Text::Alignment a) {
  return static_cast<int>(a) / 3;
}  // 0 upper, 1 middle, 2 lower
}  // namespace

void Text::Describe(TypeInfo<Text>& t) {
  t.Base<Graphic>();
  t.Field("text", &Text::text);
  t.Field("fontSize", &Text::fontSize, FieldRange::Positive);
  t.Field("bold", &Text::bold);
  t.Field("alignment", &Text::alignment);
  t.Field("wrap", &Text::wrap);
  t.Field("outline", &Text::outline);
  t.Field("outlineColor", &Text::outlineColor);
  t.Field("outlineWidth", &Text::outlineWidth);
}

Text::CacheKey Text::MakeKey(const UiDrawContext& ctx) const {
  CacheKey k;
  k.device = &ctx.device;
  k.text = text;
  k.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * ctx.scale)));
  k.outlinePixels =
      outline ? std::max(1, static_cast<int>(std::lround(outlineWidth * ctx.scale))) : 0;
  k.wrapWidth = wrap ? std::max(1, static_cast<int>(ctx.rect.width)) : 0;
  k.bold = bold;
  k.horizontal = HorizontalOf(alignment);
  k.color = color;
  k.outlineColor = outlineColor;
  return k;
}

bool Text::Rasterize(const UiDrawContext& ctx, const CacheKey& key) {
  cachedKey_ = key;
  cacheValid_ = true;
  texture_.reset();
  TextStyle style;
  style.pixelSize = key.pixelSize;
  style.bold = key.bold;
  style.outlinePixels = key.outlinePixels;
  style.wrapWidth = key.wrapWidth;
  style.horizontal = key.horizontal;
  style.color = key.color;
  style.outlineColor = key.outlineColor;
  RasterizedText r;
  if (!TextRasterizer::Rasterize(key.text, style, r)) {
    lineCount_ = 0;
    return false;
  }
  textureWidth_ = r.width;
  textureHeight_ = r.height;
  lastLineEnd_ = r.lastLineEnd;
  lineCount_ = r.lineCount;
  lineHeight_ = static_cast<float>(r.lineHeight);
  if (r.width > 0 && r.height > 0)
    texture_ = ctx.device.CreateTexture(r.width, r.height, r.rgba.data());
  return true;
}

void Text::Draw(const UiDrawContext& ctx) {
  CacheKey key = MakeKey(ctx);
  if (!cacheValid_ || !(key == cachedKey_)) Rasterize(ctx, key);
  if (lineCount_ == 0) return;  // no font: reported once by the font library

  const Rect& r = ctx.rect;
  float x = r.x + (r.width - textureWidth_) * HorizontalOf(alignment) / 2.0f;
  float y = r.y + (r.height - textureHeight_) * VerticalOf(alignment) / 2.0f;
  x = std::floor(x);  // whole pixels keep glyphs sharp
  y = std::floor(y);
  float outlinePx = static_cast<float>(cachedKey_.outlinePixels);
  endPosition_ = {x + lastLineEnd_, y + outlinePx + lineHeight_ * (lineCount_ - 1)};
  if (!texture_) return;

  DrawQuad q;
  q.texture = texture_.get();
  q.source = {0, 0, static_cast<float>(textureWidth_), static_cast<float>(textureHeight_)};
  q.dest = {x, y, static_cast<float>(textureWidth_), static_cast<float>(textureHeight_)};
  Color c = tint();  // the text colour is in the texture; the tint and fade go on the quad
  c.a *= ctx.alpha;
  q.color = c;
  ctx.device.Draw(q);
}

}  // namespace sd
