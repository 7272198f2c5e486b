// Text drawing: rasterise on change, then one textured quad placed by the alignment.
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/core/Reflection.h"

#include <cmath>

#include "platform/render/RenderDevice.h"
#include "platform/ui/TextRasterizer.h"

namespace sd {

namespace {
// Draws a string as one cached texture and remembers where its characters landed. Draw builds a
// key from everything that shapes the pixels, rasterises again only when the key differs, then
// aligns or scrolls the texture inside the rectangle. PrefixWidth measures from the cached key
// rather than the live fields, so caret and hit positions agree with what was last rasterised.
// IndexAtScreenX depends on the line start that Draw stores.
int HorizontalOf(Text::Alignment a) {
  return static_cast<int>(a) % 3;
}
// Both helpers rely on the enum's order, three per row: LowerCenter is 7, giving column 1 and row
// 2.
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
  t.Field("ellipsis", &Text::ellipsis);
}

// A field that affects the rendered pixels must be added here and passed on in Rasterize, or its
// changes would not show. Sizes are at least 1 when in use, since 0 stands for switched off in the
// wrap, ellipsis and outline entries.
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
  k.ellipsisWidth = ellipsis && !wrap ? std::max(1, static_cast<int>(ctx.rect.width)) : 0;
  k.color = color;
  k.outlineColor = outlineColor;
  return k;
}

bool Text::Rasterize(const UiDrawContext& ctx, const CacheKey& key) {
  // Recorded before the attempt, so a failed text is not tried again every frame but only once its
  // key changes.
  cachedKey_ = key;
  cacheValid_ = true;
  texture_.reset();
  TextStyle style;
  style.pixelSize = key.pixelSize;
  style.bold = key.bold;
  style.outlinePixels = key.outlinePixels;
  style.wrapWidth = key.wrapWidth;
  style.horizontal = key.horizontal;
  style.ellipsisWidth = key.ellipsisWidth;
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
  // An empty picture gets no texture, yet its line metrics are kept so Draw can still place a
  // caret.
  if (r.width > 0 && r.height > 0)
    texture_ = ctx.device.CreateTexture(r.width, r.height, r.rgba.data());
  return true;
}

float Text::PrefixWidth(size_t index) const {
  const std::string& shown = cachedKey_.text;
  // When there is no line break, find returns npos, the largest size_t, which min ignores. For
  // "ab\ncd" and index 4 the result is 2.
  index = std::min({index, shown.size(), shown.find('\n')});
  return static_cast<float>(
      TextRasterizer::MeasureWidth(shown.substr(0, index), cachedKey_.pixelSize, cachedKey_.bold));
}

void Text::FollowKeptPosition(float width) {
  float at = PrefixWidth(static_cast<size_t>(keepInView_));
  // In a view of 200, a position at 250 moves scroll_ from 0 to 50; going back to 30 then lowers
  // it to 30. Positions already in view leave it alone.
  if (at - scroll_ > width) scroll_ = at - width;
  if (at < scroll_) scroll_ = at;
  // Never scroll past the end: the last character ends at the right edge at most.
  float overflow = static_cast<float>(textureWidth_) - width;
  scroll_ = std::clamp(scroll_, 0.0f, std::max(0.0f, overflow));
}

size_t Text::IndexAtScreenX(float screenX) const {
  const std::string& shown = cachedKey_.text;
  size_t end = std::min(shown.size(), shown.find('\n'));
  size_t best = 0;
  float bestDistance = std::fabs(drawnLineX_ - screenX);
  for (size_t i = 1; i <= end; ++i) {
    // Skips UTF-8 continuation bytes, so a two-byte character offers only the offsets before and
    // after it.
    if (i < end && (static_cast<unsigned char>(shown[i]) & 0xC0) == 0x80) continue;
    float distance = std::fabs(drawnLineX_ + PrefixWidth(i) - screenX);
    if (distance < bestDistance) best = i, bestDistance = distance;
  }
  return best;
}

void Text::Draw(const UiDrawContext& ctx) {
  CacheKey key = MakeKey(ctx);
  if (!cacheValid_ || !(key == cachedKey_)) Rasterize(ctx, key);
  if (lineCount_ == 0) return;  // no font: reported once by the font library

  const Rect& r = ctx.rect;
  bool scrolls = keepInView_ >= 0 && !wrap && lineCount_ == 1 && textureWidth_ > r.width;
  // The column 0, 1 or 2 over 2 takes none, half or all of the free space: 120 pixels centred in
  // 200 start 40 in.
  float x = r.x + (scrolls ? 0 : (r.width - textureWidth_) * HorizontalOf(alignment) / 2.0f);
  float y = r.y + (r.height - textureHeight_) * VerticalOf(alignment) / 2.0f;
  x = std::floor(x);  // whole pixels keep glyphs sharp
  y = std::floor(y);
  if (scrolls)  // a few pixels stay free on the right for the caret after the last character
    FollowKeptPosition(r.width - std::max(2.0f, std::ceil(lineHeight_ * 0.1f)));
  else
    scroll_ = 0;
  float outlinePx = static_cast<float>(cachedKey_.outlinePixels);
  // The first glyph starts after the outline's margin. This has to follow the scroll update above,
  // because the caret and IndexAtScreenX use the shifted line start.
  drawnLineX_ = x + outlinePx - scroll_;
  float caretX = keepInView_ >= 0 ? drawnLineX_ + PrefixWidth(static_cast<size_t>(keepInView_))
                                  : x + lastLineEnd_;
  // Set before the texture check, so a text without pixels still reports a caret position.
  caretPosition_ = {caretX, y + outlinePx + lineHeight_ * (lineCount_ - 1)};
  if (!texture_) return;

  // At full scroll less than the rectangle's width remains: a 500-pixel line in 200 with line
  // height 36 keeps 4 pixels free, scrolls to 304 and shows 196.
  float shownWidth =
      scrolls ? std::min(r.width, textureWidth_ - scroll_) : static_cast<float>(textureWidth_);
  DrawQuad q;
  q.texture = texture_.get();
  q.source = {scroll_, 0, shownWidth, static_cast<float>(textureHeight_)};
  q.dest = {x, y, shownWidth, static_cast<float>(textureHeight_)};
  Color c = tint();  // the text colour is in the texture; the tint and fade go on the quad
  c.a *= ctx.alpha;
  q.color = c;
  ctx.device.Draw(q);
}

}  // namespace sd
