// Image drawing. Partial fills are drawn as sub-rectangles of the picture: one for a horizontal or
// vertical fill, and one run per pixel row for the radial sweep (the device draws quads only), each
// with the matching part of the texture so textured and plain images fill alike.
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/core/Reflection.h"

#include <cmath>

#include "platform/render/RenderDevice.h"

namespace sd {

namespace {
// Turns a sprite, or a plain colour, into quads for the render device. Draw is the entry: it drops
// invisible images, then chooses nine parts for a whole bordered sprite, one quad for other whole
// pictures, one cut rectangle for a straight fill, or pixel rows for a sweep. The whole, straight
// and sweep paths end in DrawPart, which works out the texture area from where the part lies in
// ctx.rect. The nine-part path computes its own texture areas and hands them to DrawRegion. The
// two angle helpers serve only the sweep.
float OriginAngle(Image::FillOrigin origin) {  // degrees, counter-clockwise from +x, y up
  switch (origin) {
    case Image::FillOrigin::Right:
      return 0;
    case Image::FillOrigin::Top:
      return 90;
    case Image::FillOrigin::Left:
      return 180;
    case Image::FillOrigin::Bottom:
      break;
  }
  return 270;
}

float Wrap360(float degrees) {
  // fmod keeps the sign of its argument, so -450 leaves -90 and the next line turns that into 270.
  float d = std::fmod(degrees, 360.0f);
  return d < 0 ? d + 360.0f : d;
}
}  // namespace

void Image::Describe(TypeInfo<Image>& t) {
  t.Base<Graphic>();
  t.Field("sprite", &Image::sprite);
  t.Field("fillMethod", &Image::fillMethod);
  t.Field("fillOrigin", &Image::fillOrigin);
  t.Field("fillAmount", &Image::fillAmount);
  t.Field("fillClockwise", &Image::fillClockwise);
  t.Field("sliced", &Image::sliced);
  t.Field("sliceScale", &Image::sliceScale);
}

void Image::Draw(const UiDrawContext& ctx) {
  Color c = DrawColor(ctx.alpha);
  // Beyond saving work, this keeps zero sizes away from DrawPart, which divides by the width and
  // height of ctx.rect.
  if (c.a <= 0 || ctx.rect.width <= 0 || ctx.rect.height <= 0) return;
  float amount = mathf::Clamp01(fillAmount);
  // Slicing needs the whole picture: a bordered sprite that is partly filled is stretched as one
  // piece. With FillMethod::None the amount is ignored, so even 0 draws everything.
  if (sliced && sprite && sprite->border.any() && (fillMethod == FillMethod::None || amount >= 1)) {
    DrawSliced(ctx, c);
  } else if (fillMethod == FillMethod::None || amount >= 1) {
    DrawPart(ctx, ctx.rect, c);
  } else if (amount > 0) {
    if (fillMethod == FillMethod::Radial360)
      DrawRadial(ctx, c, amount);
    else
      DrawHorizontalOrVertical(ctx, c, amount);
  }
}

void Image::DrawHorizontalOrVertical(const UiDrawContext& ctx, const Color& c, float amount) {
  Rect part = ctx.rect;
  if (fillMethod == FillMethod::Horizontal) {
    part.width *= amount;
    // With x 10, width 200 and amount 0.25 the part is 50 wide and starts at 160, flush with the
    // right edge.
    if (fillOrigin == FillOrigin::Right) part.x += ctx.rect.width - part.width;
  } else {
    part.height *= amount;
    // Any origin but Top fills from the bottom: for y 0, height 100 and amount 0.3 the part covers
    // y 70 to 100.
    if (fillOrigin != FillOrigin::Top) part.y += ctx.rect.height - part.height;  // screen y down
  }
  DrawPart(ctx, part, c);
}

void Image::DrawRadial(const UiDrawContext& ctx, const Color& c, float amount) {
  const Rect& r = ctx.rect;
  const Vec2 centre = r.center();
  const float origin = OriginAngle(fillOrigin);
  const float sweep = amount * 360.0f;
  // Subtracting py from centre.y turns screen y upwards, to match OriginAngle. With a Top origin
  // and a clockwise sweep, a point straight right of the centre has angle 0 and lies 90 degrees
  // along, so it shows once amount exceeds 0.25.
  auto inside = [&](float px, float py) {
    float angle = std::atan2(centre.y - py, px - centre.x) * kRad2Deg;
    float along = fillClockwise ? origin - angle : angle - origin;
    return Wrap360(along) < sweep;
  };
  const int top = static_cast<int>(std::floor(r.y)),
            bottom = static_cast<int>(std::ceil(r.y + r.height));
  const int left = static_cast<int>(std::floor(r.x)),
            right = static_cast<int>(std::ceil(r.x + r.width));
  for (int y = top; y < bottom; ++y) {
    int runStart = -1;
    // The extra step at x == right counts as outside, so a run that reaches the last column can
    // still be closed and drawn. Pixels 10 to 14 inside give one quad at 10, 5 wide.
    for (int x = left; x <= right; ++x) {
      bool in = x < right && inside(x + 0.5f, y + 0.5f);
      if (in && runStart < 0) runStart = x;
      if (!in && runStart >= 0) {
        Rect run{static_cast<float>(runStart), static_cast<float>(y),
                 static_cast<float>(x - runStart), 1};
        DrawPart(ctx, run, c);
        runStart = -1;
      }
    }
  }
}

void Image::DrawSliced(const UiDrawContext& ctx, const Color& c) {
  const Rect& r = ctx.rect;
  const Rect& tr = sprite->rect;
  const SpriteBorder& b = sprite->border;
  Vec2 size = sprite->size();
  float unit = sliceScale * ctx.scale;  // screen pixels per world unit of the sprite
  // Borders are fractions of the sprite: 0.25 of a size of 0.4, with sliceScale 100 and ctx.scale
  // 2, makes a corner 20 pixels wide.
  float left = b.left * size.x * unit, right = b.right * size.x * unit;
  float top = b.top * size.y * unit, bottom = b.bottom * size.y * unit;
  // A rectangle smaller than the corners shrinks them alike, so they still meet smoothly.
  float shrink = std::min(
      {1.0f, r.width / std::max(left + right, 1e-3f), r.height / std::max(top + bottom, 1e-3f)});
  // One factor serves both axes, so corners keep their proportions: borders of 40 pixels together
  // in a width of 30 scale all four by 0.75. The small floor in the divisors covers an axis
  // without borders.
  left *= shrink, right *= shrink, top *= shrink, bottom *= shrink;
  // Whole pixels, so that neighbouring parts meet without a seam.
  const float dx[4] = {std::round(r.x), std::round(r.x + left), std::round(r.x + r.width - right),
                       std::round(r.x + r.width)};
  const float dy[4] = {std::round(r.y), std::round(r.y + top), std::round(r.y + r.height - bottom),
                       std::round(r.y + r.height)};
  // The texture cuts use the unshrunk borders, so a shrunken corner still shows its complete
  // picture, only smaller.
  const float sx[4] = {tr.x, tr.x + b.left * tr.width, tr.x + (1 - b.right) * tr.width,
                       tr.x + tr.width};
  const float sy[4] = {tr.y, tr.y + b.top * tr.height, tr.y + (1 - b.bottom) * tr.height,
                       tr.y + tr.height};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      Rect dest{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
      Rect source{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
      // A side without a border gives an empty row or column here, which is skipped.
      if (dest.width > 0 && dest.height > 0) DrawRegion(ctx, dest, source, c);
    }
}

void Image::DrawRegion(const UiDrawContext& ctx, const Rect& dest, const Rect& source,
                       const Color& c) {
  DrawQuad q;
  q.dest = dest;
  q.color = c;
  // The sprite is read without a check, which holds because Draw enters the sliced path only with
  // one.
  q.texture = ctx.textureOf ? ctx.textureOf(sprite->page) : nullptr;
  q.source = source;
  ctx.device.Draw(q);
}

void Image::DrawPart(const UiDrawContext& ctx, const Rect& part, const Color& c) {
  DrawQuad q;
  q.dest = part;
  q.color = c;
  const Texture* texture = sprite && ctx.textureOf ? ctx.textureOf(sprite->page) : nullptr;
  if (texture) {
    const Rect& full = ctx.rect;
    const Rect& tr = sprite->rect;
    q.texture = texture;
    // Continuing the 50-wide part at 160 of a rectangle at 10, 200 wide: a sprite at texture x 64,
    // 32 wide, yields source x 64 + 0.75 * 32 = 88 and width 8.
    q.source = {tr.x + (part.x - full.x) / full.width * tr.width,
                tr.y + (part.y - full.y) / full.height * tr.height,
                part.width / full.width * tr.width, part.height / full.height * tr.height};
  }
  ctx.device.Draw(q);
}

}  // namespace sd
