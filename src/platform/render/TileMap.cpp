// Tile storage (a dense grid that grows to fit) and drawing of the cells in view.
#include "platform/render/TileMap.h"

#include "platform/core/Reflection.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"

namespace sd {

namespace {
// A map bigger than this is a broken file, not a level.
constexpr long long kMaxCells = 16LL * 1024 * 1024;
}  // namespace

// Cells lie row by row, starting with (minX_, minY_). With minX_ = -2, minY_ = 1 and width_ = 5,
// cell (0, 2) is at 1 * 5 + 2 = 7. The result is null outside the grid, and a pointer lasts only
// until Grow or ClearAllTiles replaces the cells.
TileMap::Tile* TileMap::At(int x, int y) {
  if (x < minX_ || y < minY_ || x >= minX_ + width_ || y >= minY_ + height_) return nullptr;
  return &cells_[static_cast<size_t>(y - minY_) * width_ + (x - minX_)];
}

// Outside the grid this gives a default Tile, whose index of -1 reads as empty.
TileMap::Tile TileMap::GetTile(int x, int y) const {
  return const_cast<TileMap*>(this)->At(x, y) ? *const_cast<TileMap*>(this)->At(x, y) : Tile{};
}

void TileMap::Grow(int x, int y) {
  // Grow with slack so filling a map row by row does not copy the grid for every cell.
  const int nx0 = width_ ? std::min(minX_, x - (x < minX_ ? 16 : 0)) : x;
  const int ny0 = height_ ? std::min(minY_, y - (y < minY_ ? 16 : 0)) : y;
  // The 16 spare cells go only on the side that was crossed, and a first tile gets none. A grid
  // holding just x = 0 that is given x = 1 ends at 1 + 1 + 16 = 18, so columns 2 to 17 need no
  // further copy.
  const int nx1 = width_ ? std::max(minX_ + width_, x + 1 + (x >= minX_ + width_ ? 16 : 0)) : x + 1;
  const int ny1 =
      height_ ? std::max(minY_ + height_, y + 1 + (y >= minY_ + height_ ? 16 : 0)) : y + 1;
  std::vector<Tile> grown(static_cast<size_t>(nx1 - nx0) * (ny1 - ny0));
  for (int cy = 0; cy < height_; ++cy)
    for (int cx = 0; cx < width_; ++cx)
      grown[static_cast<size_t>(cy + minY_ - ny0) * (nx1 - nx0) + (cx + minX_ - nx0)] =
          cells_[static_cast<size_t>(cy) * width_ + cx];
  // The bounds change only after the copy, which needs the old ones to find each cell's new slot.
  cells_ = std::move(grown);
  minX_ = nx0;
  minY_ = ny0;
  width_ = nx1 - nx0;
  height_ = ny1 - ny0;
}

void TileMap::SetTile(int x, int y, int spriteIndex, bool flipX, bool flipY, bool rotate90) {
  if (Tile* t = At(x, y)) {
    *t = {spriteIndex < 0 ? -1 : spriteIndex, flipX, flipY, rotate90};
    return;
  }
  // Clearing a cell outside the grid changes nothing, so it must not make the grid grow.
  if (spriteIndex < 0) return;
  // The size is worked out in long long before anything is allocated, so a far-off coordinate is
  // refused with the map intact.
  const long long w = std::max<long long>(minX_ + width_, x + 1LL) - std::min<long long>(minX_, x);
  const long long h = std::max<long long>(minY_ + height_, y + 1LL) - std::min<long long>(minY_, y);
  // An empty grid has its minimum at 0, so w and h would measure from there: a first tile at
  // (5000, 5000) would count as 5001 * 5001 cells and be refused, though it needs just one.
  if ((width_ == 0 ? 1 : w * h) > kMaxCells) {
    Log::Error("RENDER: tile (" + std::to_string(x) + ", " + std::to_string(y) + ") of \"" +
               gameObject().name + "\" is too far out; the tile map is left as it was");
    return;
  }
  Grow(x, y);
  *At(x, y) = {spriteIndex, flipX, flipY, rotate90};
}

void TileMap::ClearAllTiles() {
  cells_.clear();
  // A zero width and height let the next tile start a new grid wherever it lands. The sprites are
  // kept.
  minX_ = minY_ = width_ = height_ = 0;
}

void TileMap::SetTileSprites(std::vector<std::shared_ptr<Sprite>> sprites) {
  sprites_ = std::move(sprites);
  // From now on SpriteFor ignores the tileset, and an index past the list or a null entry draws
  // nothing.
  explicitSprites_ = true;
}

void TileMap::WorldToCell(Vec2 world, int& x, int& y) const {
  // Only the object's position counts here, not its rotation or scale. tileSize must not be zero
  // on either axis.
  const Vec2 local = world - transform().position().xy() - origin;
  // Floor, not a plain cast, puts -0.5 in cell -1; a cast would give 0 and make two columns share
  // that cell.
  x = static_cast<int>(std::floor(local.x / tileSize.x));
  y = static_cast<int>(std::floor(local.y / tileSize.y));
}

Vec2 TileMap::CellToWorld(int x, int y) const {
  return transform().position().xy() + origin + Vec2{x * tileSize.x, y * tileSize.y};
}

const Sprite* TileMap::SpriteFor(int index) {
  // A changed tileset is noticed at the next lookup, which drops the sprites of the old sheet.
  if (!explicitSprites_ && loadedTileset_ != tileset) {
    sprites_.clear();
    loadedTileset_ = tileset;
  }
  if (index >= static_cast<int>(sprites_.size())) {
    if (explicitSprites_) return nullptr;
    // Makes empty slots up to this index; each is loaded when a tile first asks for it. The index
    // must not be negative, which Draw ensures by skipping empty cells.
    sprites_.resize(index + 1);
  }
  if (!sprites_[index] && !explicitSprites_)
    sprites_[index] = Resources::Load<Sprite>(tileset + "/" + std::to_string(index));
  return sprites_[index].get();
}

void TileMap::Draw(const RenderFrame& frame) {
  if (cells_.empty() || color.a <= 0 || tileSize.x <= 0 || tileSize.y <= 0) return;
  const Rect view = frame.world();
  int x0, y0, x1, y1;
  WorldToCell({view.x, view.y}, x0, y0);
  WorldToCell({view.x + view.width, view.y + view.height}, x1, y1);
  // Cutting the view to the grid keeps At from returning null in the loop. If the two do not meet,
  // a start lies past its end and nothing is drawn.
  x0 = std::max(x0, minX_);
  y0 = std::max(y0, minY_);
  x1 = std::min(x1, minX_ + width_ - 1);
  y1 = std::min(y1, minY_ + height_ - 1);
  DrawQuad q;
  q.color = color;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const Tile& t = *At(x, y);
      if (t.index < 0) continue;
      const Sprite* s = SpriteFor(t.index);
      if (!s) continue;
      // Edges from rounded corners: neighbouring tiles share them, so no seams show.
      const Vec2 a = frame.ToScreen(CellToWorld(x, y + 1)),
                 b = frame.ToScreen(CellToWorld(x + 1, y));
      q.dest = {std::round(a.x), std::round(a.y), std::round(b.x) - std::round(a.x),
                std::round(b.y) - std::round(a.y)};
      // The picture cooked nearest the density the cell shows it at.
      const SpriteVariant* v = s->VariantFor({frame.pixelsPerUnit() * tileSize.x / s->size().x,
                                              frame.pixelsPerUnit() * tileSize.y / s->size().y});
      q.texture = frame.TextureOf(v ? v->page : s->page);
      if (!q.texture) continue;
      // Source, texture and opacity must come from the same picture, because the rectangle is in
      // texels of that picture's own page.
      q.source = v ? v->rect : s->rect;
      q.opaque = v ? v->opaque : s->opaque;
      q.flipX = t.flipX;
      q.flipY = t.flipY;
      q.angleDegrees = t.rotate90 ? 90.0f : 0.0f;
      // Turning about the middle keeps a quarter-turned square tile within its own cell.
      q.pivot = {q.dest.width / 2, q.dest.height / 2};
      frame.device().Draw(q);
    }
}

void TileMap::Describe(TypeInfo<TileMap>& t) {
  t.Base<Renderer>();
  t.Field("tileset", &TileMap::tileset);
  t.Field("tileSize", &TileMap::tileSize, FieldRange::Positive);
  t.Field("origin", &TileMap::origin);
  t.Field("color", &TileMap::color);
}

}  // namespace sd
