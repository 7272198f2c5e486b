// From a parsed Tiled map to an object entry.
#include "platform/tiled/TiledMapConverter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <map>

#include "platform/core/Reflection.h"
#include "platform/tiled/ShapeOutline.h"
#include "platform/tiled/TileOutline.h"
#include "platform/tiled/TiledTileCells.h"

namespace sd {

using Json = nlohmann::json;

namespace {

// The components a tile layer's objects may get.
const char* const kTileLayerTypes[] = {"TileMap", "TiledTileCells", "ChainCollider", "BoxCollider",
                                       "EdgeCollider"};

Json Pair(float x, float y) {
  return Json::array({x, y});
}

// Drops the last extension alone and keeps the folders: "sprites/hero.png" becomes "sprites/hero".
// An empty path stays empty.
std::string WithoutExtension(const std::string& path) {
  std::filesystem::path p(path);
  return p.replace_extension().generic_string();
}

// Tiled writes colours as "#aarrggbb" (alpha optional); scene data reads "#rrggbbaa".
std::string SceneColor(const std::string& tiled) {
  // Nine characters mean alpha is present and has to move from the front to the back: "#80ff0000"
  // becomes "#ff000080". Seven characters, or an empty text, pass through unchanged.
  if (tiled.size() == 9) return "#" + tiled.substr(3) + tiled.substr(1, 2);
  return tiled;
}

// An empty tint counts as opaque white, so the layer's opacity still applies. The text must
// already be hex digits, because std::stoi throws on anything else; the parser checks this with
// IsTiledColor.
Color ColorOf(const std::string& tiled, float opacity) {
  Color c = Color::White();
  if (!tiled.empty()) {
    auto ch = [&](size_t i) { return std::stoi(tiled.substr(i, 2), nullptr, 16) / 255.0f; };
    // With alpha present, red starts at index 3 instead of 1: in "#80ff0000" the pairs at 3, 5 and
    // 7 are the colour and the pair at 1 is the alpha, 128 / 255.
    size_t rgb = tiled.size() == 9 ? 3 : 1;
    c = {ch(rgb), ch(rgb + 2), ch(rgb + 4), tiled.size() == 9 ? ch(1) : 1.0f};
  }
  c.a *= opacity;
  return c;
}

// Tiled turns a tile by swapping its axes ("diagonal") before flipping; the tile map turns it
// a quarter clockwise after flipping. Swap then flip equals flip(V, not H) then turn.
int CellFlags(const TiledGid& g) {
  // Tiled's plain clockwise quarter turn is diagonal plus flipX; here that gives fx false and fy
  // false, leaving kRotate90 alone. Diagonal by itself gives fy true, a vertical flip followed by
  // the turn.
  bool fx = g.diagonal ? g.flipY : g.flipX;
  bool fy = g.diagonal ? !g.flipX : g.flipY;
  return (fx ? TiledTileCells::kFlipX : 0) | (fy ? TiledTileCells::kFlipY : 0) |
         (g.diagonal ? TiledTileCells::kRotate90 : 0);
}

// A point of a tile's own picture (pixels, y down) where Tiled draws it after the tile's flags.
Vec2 FlipInTile(Vec2 p, const TiledGid& g, float w, float h) {
  // The swap must come before the flips, as in Tiled. In a 32 by 32 tile with diagonal and flipX,
  // the point (4, 10) becomes (10, 4) and then (22, 4), a quarter turn clockwise.
  if (g.diagonal) p = {p.y, p.x};
  if (g.flipX) p.x = w - p.x;
  if (g.flipY) p.y = h - p.y;
  return p;
}

// The usual rotation matrix. In Tiled's y-down pixels a positive angle looks clockwise; the same
// matrix with y up would look counterclockwise, so callers use it before they flip y.
Vec2 Rotate(Vec2 v, float degrees) {
  float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Shoelace formula, with the last point joined to the first by the modulo. With y up, a positive
// result means counterclockwise: (0,0), (1,0), (1,1) gives 0.5.
float SignedArea(const std::vector<Vec2>& pts) {
  float a = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    const Vec2& p = pts[i];
    const Vec2& q = pts[(i + 1) % pts.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return a / 2;
}

// Merged outlines are built on a grid of 1/16 map pixel, exact for the corners tilesets use.
constexpr float kOutlineGrid = 16;
// Beyond this (in grid steps) the exact arithmetic of the merge could overflow.
constexpr float kOutlineLimit = 1 << 30;

Json Points(const std::vector<Vec2>& pts) {
  Json list = Json::array();
  for (const Vec2& p : pts) list.push_back(Pair(p.x, p.y));
  return list;
}

// The field's component entry in entry["components"], added when the object has none yet.
Json& ComponentEntry(Json& entry, const std::string& type) {
  // operator[] creates a null entry when the key is missing, which the next line turns into a
  // list. The returned reference points into that list, so use it before anything else is added
  // there.
  Json& list = entry["components"];
  if (!list.is_array()) list = Json::array();
  for (Json& c : list)
    if (c["type"] == type) return c;
  list.push_back({{"type", type}});
  return list.back();
}

}  // namespace

// The cells of one tile layer that one tileset draws.
struct TiledMapConverter::CellGroup {
  // Points into map_.tilesets, and AddCell recognises a group by this address, so the map's
  // tileset list must not change during a conversion.
  const TiledTileset* tileset = nullptr;
  // Flat runs of four numbers per cell: x, y, tile index, flags. AddCell is what appends them.
  std::vector<int> cells;
  std::map<int, int> spriteOfTile;  // image collections: local id -> index in sprites
  std::vector<std::string> sprites;
};

// Keeps the first message, which was made while context_ still named the layer and object at
// fault. Returning false lets callers write "return Fail(...)"; they then need not restore
// context_, since the conversion ends there.
bool TiledMapConverter::Fail(const std::string& message) {
  if (error_.empty()) error_ = map_.file + ": " + context_ + message;
  return false;
}

// The scale and the object ids have to be ready before any layer is converted: positions are
// multiplied by unit_, and object properties are checked against objectIds_.
std::optional<Json> TiledMapConverter::Convert(std::string& error) {
  error_.clear();
  context_.clear();
  if (!ReadScale()) {
    error = error_;
    return std::nullopt;
  }
  // Done for the whole map first, so that a property may name an object in a later layer.
  CollectObjectIds(map_.layers);
  Json root = {{"name", std::filesystem::path(map_.file).stem().string()},
               {"children", Json::array()}};
  if (!ConvertLayers(map_.layers, root["children"])) {
    error = error_;
    return std::nullopt;
  }
  return root;
}

bool TiledMapConverter::ReadScale() {
  // A world unit of less than a map pixel or of a whole screen's worth of them is a typing
  // slip: the level would be a sliver or lie far beyond where physics stays exact.
  constexpr double kMinPixelsPerUnit = 1, kMaxPixelsPerUnit = 100000;
  float ppu = static_cast<float>(map_.tileWidth);
  if (const TiledProperty* p = map_.properties.Find("pixelsPerUnit")) {
    double v = p->value.is_number() ? p->value.get<double>() : 0;
    if ((p->type != TiledPropertyType::Int && p->type != TiledPropertyType::Float) ||
        !(v > 0 && v <= FLT_MAX))
      return Fail("property \"pixelsPerUnit\" must be a number above 0");
    if (!(v >= kMinPixelsPerUnit && v <= kMaxPixelsPerUnit))
      return Fail("property \"pixelsPerUnit\" must be 1 to 100000 map pixels in a world unit");
    ppu = static_cast<float>(v);
  }
  unit_ = 1.0f / ppu;
  return true;
}

void TiledMapConverter::CollectObjectIds(const std::vector<TiledLayer>& layers) {
  for (const auto& layer : layers) {
    for (const auto& obj : layer.objects) objectIds_.insert(obj.id);
    CollectObjectIds(layer.layers);
  }
}

// Measures y from the map's bottom edge. For a map 10 tiles high with 16 pixel tiles and 16 pixels
// per unit, the pixel (32, 48) becomes (2, 7), as (160 - 48) / 16 is 7.
Json TiledMapConverter::WorldPoint(float px, float py) const {
  return Pair(px * unit_, (static_cast<float>(map_.height * map_.tileHeight) - py) * unit_);
}

// Adds entries in the map's layer order, and calls itself through ConvertLayer for groups. Layer
// names pile up in context_, so an error inside nested groups tells the whole way down to it.
bool TiledMapConverter::ConvertLayers(const std::vector<TiledLayer>& layers, Json& children) {
  for (const auto& layer : layers) {
    if (layer.kind == TiledLayerKind::Image) continue;  // pictures come from sprites, not maps
    std::string saved = context_;
    context_ += "layer \"" + layer.name + "\": ";
    Json entry = {{"name", layer.name}};
    // The y offset changes sign because Tiled's y points down. Children of the entry are placed
    // without it, so the offset must be written on the layer's entry alone.
    if (layer.offsetX != 0 || layer.offsetY != 0)
      entry["position"] = Pair(layer.offsetX * unit_, -layer.offsetY * unit_);
    if (!ConvertLayer(layer, entry)) return false;
    context_ = saved;
    children.push_back(std::move(entry));
  }
  return true;
}

// Builds the layer's components or children first and applies its properties last, because those
// properties are matched against the components that then exist.
bool TiledMapConverter::ConvertLayer(const TiledLayer& layer, Json& entry) {
  switch (layer.kind) {
    case TiledLayerKind::Tiles:
      if (!ConvertTileLayer(layer, entry)) return false;
      break;
    case TiledLayerKind::Objects:
      entry["children"] = Json::array();
      for (const auto& obj : layer.objects) {
        Json child;
        if (!ConvertObject(obj, child)) return false;
        entry["children"].push_back(std::move(child));
      }
      break;
    case TiledLayerKind::Group:
      entry["children"] = Json::array();
      if (!ConvertLayers(layer.layers, entry["children"])) return false;
      break;
    case TiledLayerKind::Image:
      break;
  }
  bool tiles = layer.kind == TiledLayerKind::Tiles;
  // Entries of object layers and groups have no components at this point, so a bare field name on
  // them is an error and "Type.field" is needed to add one.
  std::vector<std::string> types = ComponentTypes(entry);
  // Tile layers offer the full list, whatever they really got. A "friction" on a layer without
  // solid tiles is thus dropped quietly instead of being reported as an unknown field.
  if (tiles) types.assign(std::begin(kTileLayerTypes), std::end(kTileLayerTypes));
  return ApplyProperties(layer.properties, types, entry, "", tiles);
}

bool TiledMapConverter::ConvertTileLayer(const TiledLayer& layer, Json& entry) {
  std::vector<CellGroup> groups;
  std::vector<bool> solid(layer.tiles.size(), false);
  std::vector<ShapeOutline::Loop> pieces;  // polygon tiles merged with the solid cells
  Json shapes = Json::array();
  bool colliders = !layer.properties.Find("colliders") || layer.properties.Flag("colliders");
  for (size_t i = 0; i < layer.tiles.size(); ++i) {
    const TiledGid& g = layer.tiles[i];
    if (g.empty()) continue;
    const TiledTileset* ts = map_.FindTileset(g.id);  // the parser checked every id
    int local = static_cast<int>(g.id - ts->firstGid);
    int column = static_cast<int>(i % size_t(layer.width));
    int row = static_cast<int>(i / size_t(layer.width));
    int y = layer.height - 1 - row;  // rows count down in Tiled, cells up in the tile map
    AddCell(groups, *ts, local, column, y, CellFlags(g));
    const TiledTile* tile = ts->Find(local);
    if (!tile || !colliders) continue;
    if (tile->solid) {
      solid[size_t(y) * layer.width + column] = true;
    } else if (!AddGroundPiece(*tile, g, column, row, pieces) &&
               !AddTileShapes(*tile, g, column, row, shapes)) {
      return false;
    }
  }
  std::sort(groups.begin(), groups.end(), [](const CellGroup& a, const CellGroup& b) {
    return a.tileset->firstGid < b.tileset->firstGid;
  });
  if (!AddTileComponents(layer, groups, entry)) return false;
  Json& components = entry["components"];
  if (!components.is_array()) components = Json::array();
  AddOutlines(layer, solid, pieces, components);
  for (auto& shape : shapes) components.push_back(std::move(shape));
  return true;
}

// Neighbouring solid cells merge into closed outlines, so there are no seams between tiles; with
// polygon tiles (slopes) among them, those merge in as well.
void TiledMapConverter::AddOutlines(const TiledLayer& layer, const std::vector<bool>& solid,
                                    std::vector<ShapeOutline::Loop>& pieces,
                                    Json& components) const {
  const auto cells = TileOutline::Trace(layer.width, layer.height, solid);
  if (pieces.empty()) {
    float tw = map_.tileWidth * unit_, th = map_.tileHeight * unit_;
    for (const auto& loop : cells) {
      std::vector<Vec2> pts;
      for (const auto& c : loop) pts.push_back({c.x * tw, c.y * th});
      components.push_back({{"type", "ChainCollider"}, {"points", Points(pts)}, {"loop", true}});
    }
    return;
  }
  const long long tw = std::llround(map_.tileWidth * kOutlineGrid);
  const long long th = std::llround(map_.tileHeight * kOutlineGrid);
  for (const auto& loop : cells) {
    ShapeOutline::Loop piece;
    for (const auto& c : loop) piece.push_back({c.x * tw, c.y * th});
    pieces.push_back(std::move(piece));
  }
  const float toWorld = unit_ / kOutlineGrid;
  for (const auto& loop : ShapeOutline::Merge(pieces)) {
    std::vector<Vec2> pts;
    for (const auto& p : loop)
      pts.push_back({static_cast<float>(p.x) * toWorld, static_cast<float>(p.y) * toWorld});
    components.push_back({{"type", "ChainCollider"}, {"points", Points(pts)}, {"loop", true}});
  }
}

// A tile whose one collision shape is a polygon inside its cell (a slope, say) becomes a piece
// of the layer's merged ground; false leaves the tile to AddTileShapes.
bool TiledMapConverter::AddGroundPiece(const TiledTile& tile, const TiledGid& gid, int column,
                                       int row, std::vector<ShapeOutline::Loop>& pieces) const {
  if (tile.collision.size() != 1) return false;
  const TiledObject& shape = tile.collision[0];
  if (shape.shape != TiledShape::Polygon || shape.points.size() < 3) return false;
  const TiledTileset* ts = map_.FindTileset(gid.id);
  const float w = static_cast<float>(tile.imageWidth > 0 ? tile.imageWidth : ts->tileWidth);
  const float h = static_cast<float>(tile.imageHeight > 0 ? tile.imageHeight : ts->tileHeight);
  if (w != static_cast<float>(map_.tileWidth) || h != static_cast<float>(map_.tileHeight))
    return false;
  // Map pixels, y up, from the map's bottom-left corner.
  const Vec2 cell{static_cast<float>(column * map_.tileWidth),
                  static_cast<float>((map_.height - 1 - row) * map_.tileHeight)};
  std::vector<Vec2> pts;
  for (Vec2 p : shape.points) {
    p = FlipInTile(Vec2{shape.x, shape.y} + Rotate(p, shape.rotation), gid, w, h);
    if (!(p.x >= 0 && p.x <= w && p.y >= 0 && p.y <= h)) return false;  // not inside its cell
    pts.push_back(cell + Vec2{p.x, h - p.y});
  }
  const float area = SignedArea(pts);
  if (!(std::fabs(area) > 0)) return false;
  if (area < 0) std::reverse(pts.begin(), pts.end());
  ShapeOutline::Loop piece;
  for (Vec2 p : pts) {
    const float gx = p.x * kOutlineGrid, gy = p.y * kOutlineGrid;
    if (!(std::fabs(gx) < kOutlineLimit && std::fabs(gy) < kOutlineLimit)) return false;
    piece.push_back({std::llround(gx), std::llround(gy)});
  }
  pieces.push_back(std::move(piece));
  return true;
}

// The group list is searched from the start for every cell, which suits the few tilesets a layer
// tends to use. A new group is appended and used at once.
void TiledMapConverter::AddCell(std::vector<CellGroup>& groups, const TiledTileset& ts, int local,
                                int x, int y, int flags) {
  auto group = std::find_if(groups.begin(), groups.end(),
                            [&ts](const CellGroup& c) { return c.tileset == &ts; });
  if (group == groups.end()) group = groups.insert(groups.end(), CellGroup{&ts, {}, {}, {}});
  int index = local;
  // In a tileset with one sheet image, the local id is already the index into the sheet, so no
  // sprite list is filled.
  if (ts.image.empty()) {
    // Image collections: each tile is a sprite of its own, numbered as first used.
    auto [it, added] = group->spriteOfTile.emplace(local, int(group->sprites.size()));
    // emplace leaves an existing number alone, so a sprite is listed once. If tiles 7, 3 and 7 are
    // used, the sprites are those of 7 and 3, and the indices are 0, 1, 0.
    if (added) group->sprites.push_back(WithoutExtension(ts.Find(local)->image));
    index = it->second;
  }
  group->cells.insert(group->cells.end(), {x, y, index, flags});
}

// groups may be empty, and then neither components nor children are added here and the result is
// still true.
bool TiledMapConverter::AddTileComponents(const TiledLayer& layer, std::vector<CellGroup>& groups,
                                          Json& entry) {
  Color c = ColorOf(layer.tint, layer.opacity);
  auto tileMap = [&](const CellGroup& g) {
    Json tm = {{"type", "TileMap"},
               {"tileset", g.tileset->image.empty() ? "" : WithoutExtension(g.tileset->image)},
               {"tileSize", Pair(map_.tileWidth * unit_, map_.tileHeight * unit_)}};
    // The colour is left out when it is plain white, so the component keeps its own default. The
    // layer's opacity is already in c.a.
    if (!(c == Color::White())) tm["color"] = Json::array({c.r, c.g, c.b, c.a});
    return Json::array(
        {tm, {{"type", "TiledTileCells"}, {"cells", g.cells}, {"sprites", g.sprites}}});
  };
  for (const auto& g : groups)
    if (!g.tileset->image.empty() && (g.tileset->margin != 0 || g.tileset->spacing != 0))
      return Fail("tileset \"" + g.tileset->name +
                  "\" has a margin or spacing; sprite sheets are cut without them");
  // A single group puts its tile map straight on the layer's entry, with no child in between.
  // SetOnTileLayer therefore has to look in both places.
  if (groups.size() == 1) {
    entry["components"] = tileMap(groups[0]);
    return true;
  }
  // A tile map draws from one sheet: with several tilesets, each gets an object of its own.
  for (const auto& g : groups)
    entry["children"].push_back({{"name", g.tileset->name}, {"components", tileMap(g)}});
  return true;
}

// Places a tile's collision shapes at its cell, in units from the map's bottom-left corner. Stops
// at the first shape of a kind it cannot convert.
bool TiledMapConverter::AddTileShapes(const TiledTile& tile, const TiledGid& gid, int column,
                                      int row, Json& components) {
  if (tile.collision.empty()) return true;
  const TiledTileset* ts = map_.FindTileset(gid.id);
  // Tiles with an image of their own may differ in size from the tileset's grid, and their shapes
  // are drawn on that image, so its size is the one to flip within.
  float w = static_cast<float>(tile.imageWidth > 0 ? tile.imageWidth : ts->tileWidth);
  float h = static_cast<float>(tile.imageHeight > 0 ? tile.imageHeight : ts->tileHeight);
  // Tiled draws a tile with its bottom-left corner on the cell's bottom-left corner.
  Vec2 cellCorner{column * map_.tileWidth * unit_,
                  (map_.height - 1 - row) * map_.tileHeight * unit_};
  // Takes pixels within the tile, y down, through the flags and only then to units, y up. With 16
  // pixel tiles and 16 pixels per unit, the point (0, 16) at column 2 in the third row from the
  // bottom lands on (2, 2).
  auto place = [&](Vec2 tilePx) {
    Vec2 p = FlipInTile(tilePx, gid, w, h);
    return cellCorner + Vec2{p.x * unit_, (h - p.y) * unit_};
  };
  for (const auto& shape : tile.collision) {
    std::vector<Vec2> pts;
    Vec2 origin{shape.x, shape.y};
    switch (shape.shape) {
      case TiledShape::Rectangle:
        // All four corners are placed one by one, since a rotated rectangle is no longer described
        // by its position and size. Rotation is around the shape's own (x, y), as in Tiled.
        for (Vec2 corner : {Vec2{0, 0}, Vec2{shape.width, 0}, Vec2{shape.width, shape.height},
                            Vec2{0, shape.height}})
          pts.push_back(place(origin + Rotate(corner, shape.rotation)));
        break;
      case TiledShape::Polygon:
      case TiledShape::Polyline:
        for (Vec2 p : shape.points) pts.push_back(place(origin + Rotate(p, shape.rotation)));
        break;
      default:
        return Fail("tile " + std::to_string(tile.id) +
                    ": collision shapes must be rectangles, polygons or polylines");
    }
    // A polyline is open, so it has no inside and its winding does not matter; it leaves before
    // the orientation step.
    if (shape.shape == TiledShape::Polyline) {
      components.push_back({{"type", "EdgeCollider"}, {"points", Points(pts)}});
      continue;
    }
    // Flips and quarter turns keep an unrotated rectangle upright but may swap which corner comes
    // first, so the box is taken from the smallest and largest coordinates. A rotated one goes on
    // as a closed chain.
    if (shape.shape == TiledShape::Rectangle && shape.rotation == 0) {
      Vec2 lo = pts[0], hi = pts[0];
      for (Vec2 p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
      }
      components.push_back({{"type", "BoxCollider"},
                            {"size", Pair(hi.x - lo.x, hi.y - lo.y)},
                            {"offset", Pair((lo.x + hi.x) / 2, (lo.y + hi.y) / 2)}});
      continue;
    }
    // Solid on the left of each edge, like the merged outlines.
    if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
    // The winding is settled after placing, because both the tile's flags and the change to y up
    // can mirror the points.
    components.push_back({{"type", "ChainCollider"}, {"points", Points(pts)}, {"loop", true}});
  }
  return true;
}

bool TiledMapConverter::ConvertObject(const TiledObject& obj, Json& entry) {
  std::string saved = context_;
  context_ +=
      "object " + std::to_string(obj.id) + (obj.name.empty() ? "" : " \"" + obj.name + "\"") + ": ";
  // The anchor: the centre of boxes, ellipses and tile objects, the point of points, and the
  // first point's origin of polygons and polylines. Tiled turns objects around (x, y).
  Vec2 local;
  // Tile objects have their (x, y) at the bottom-left, so their centre lies above it, at minus
  // half the height with y down.
  if (obj.shape == TiledShape::Rectangle || obj.shape == TiledShape::Ellipse ||
      obj.shape == TiledShape::Text)
    local = {obj.width / 2, obj.height / 2};
  else if (obj.shape == TiledShape::Tile)
    local = {obj.width / 2, -obj.height / 2};
  // The way to the centre turns with the object. A 32 by 16 rectangle at (100, 50) has its anchor
  // at (116, 58); rotated by 90 degrees, (16, 8) becomes (-8, 16) and the anchor (92, 66).
  Vec2 anchor = Vec2{obj.x, obj.y} + Rotate(local, obj.rotation);
  entry = Json::object();
  if (!obj.className.empty()) entry["template"] = obj.className;
  if (!obj.name.empty())
    entry["name"] = obj.name;
  else if (obj.className.empty())
    entry["name"] = "Object " + std::to_string(obj.id);
  // This exact form is what PropertyValue refers to with "#object" and the number, so the two must
  // change together.
  entry["id"] = "object" + std::to_string(obj.id);
  entry["position"] = WorldPoint(anchor.x, anchor.y);
  if (obj.rotation != 0) entry["rotation"] = -obj.rotation;  // Tiled turns clockwise
  std::vector<std::string> types;
  // The template's component types serve just to find the owner of bare field names, so the
  // template is not asked for when the object has no properties.
  if (!obj.className.empty() && !obj.properties.empty()) {
    std::string why;
    if (!templateComponents_(obj.className, types, why)) return Fail(why);
  }
  if (!ApplyProperties(obj.properties, types, entry, obj.className, false)) return false;
  context_ = saved;
  return true;
}

std::vector<std::string> TiledMapConverter::ComponentTypes(const Json& entry) const {
  std::vector<std::string> types;
  if (entry.contains("components"))
    for (const auto& c : entry["components"]) types.push_back(c["type"].get<std::string>());
  return types;
}

// types lists the components in which a bare field name is searched, in order. owner is the
// template's name for error text, and empty when there is none.
bool TiledMapConverter::ApplyProperties(const TiledProperties& props,
                                        const std::vector<std::string>& types, Json& entry,
                                        const std::string& owner, bool tileLayer) {
  for (const auto& p : props.list()) {
    if (tileLayer && p.name == "colliders" && p.type == TiledPropertyType::Bool)
      continue;  // read by the tile layer itself
    Json value;
    bool skip = false;
    if (!PropertyValue(p, value, skip)) return false;
    if (skip) continue;
    // These two belong to the object, not to a component, and are caught before the field search.
    // A component field of the same name is still reachable as "Type.tag".
    if (p.name == "tag" || p.name == "layer") {
      if (!value.is_string()) return Fail("property \"" + p.name + "\" must be a text");
      entry[p.name] = value;
      continue;
    }
    std::string type, field;
    if (!FieldOf(p.name, types, owner, type, field)) return false;
    if (tileLayer) {
      // FieldOf finds just the first type with the field. For a bare name that type is withheld,
      // so that SetOnTileLayer offers the value to every listed type that has it.
      SetOnTileLayer(entry, p.name.find('.') == std::string::npos ? "" : type, field, value);
      continue;
    }
    // With a template, the components in the entry are overrides that start out empty, so
    // ComponentEntry makes one per type and later fields of that type join it.
    if (entry.contains("template") || SetOnEach(entry, type, field, value, false) == 0)
      ComponentEntry(entry, type)[field] = value;
  }
  return true;
}

// A tile layer holds as many tile maps and colliders as its tiles need, maybe none: a value
// goes to each of them that has the field ("friction" to every collider), and is dropped when
// there is none (a layer without solid tiles). Other types are added as for any object.
void TiledMapConverter::SetOnTileLayer(Json& entry, const std::string& type,
                                       const std::string& field, const Json& value) {
  // A type outside the tile layer list can come from a "Type.field" name alone; it is set where
  // present and otherwise added to the layer's own entry.
  if (!type.empty() && std::find(std::begin(kTileLayerTypes), std::end(kTileLayerTypes), type) ==
                           std::end(kTileLayerTypes)) {
    if (SetOnEach(entry, type, field, value, true) == 0) ComponentEntry(entry, type)[field] = value;
    return;
  }
  // An empty type means a bare name: "friction" reaches the listed types whose registered
  // description has that field. A named type matches itself alone.
  for (const char* t : kTileLayerTypes) {
    const TypeDesc* desc = TypeRegistry::Instance().Find(t);
    if ((type.empty() && desc && desc->FindField(field)) || type == t)
      SetOnEach(entry, t, field, value, true);
  }
}

// Splits "Type.field", or looks a bare name up in types. A type written out is not checked here,
// so it may name a component the object does not have yet.
bool TiledMapConverter::FieldOf(const std::string& name, const std::vector<std::string>& types,
                                const std::string& owner, std::string& type, std::string& field) {
  // The last dot separates the field: "Old.MenuManager.speed" is the field "speed" of
  // "Old.MenuManager". ".speed" and "Old." leave one side empty and are refused.
  size_t dot = name.rfind('.');
  if (dot != std::string::npos) {
    type = name.substr(0, dot);  // type names may hold dots themselves ("Old.MenuManager")
    field = name.substr(dot + 1);
    if (type.empty() || field.empty())
      return Fail("property \"" + name + "\" must be \"Type.field\" or a field name");
    return true;
  }
  field = name;
  for (const auto& t : types) {
    const TypeDesc* desc = TypeRegistry::Instance().Find(t);
    if (desc && desc->FindField(field)) {
      type = t;
      return true;
    }
  }
  return Fail("property \"" + name + "\": no component of " +
              (owner.empty() ? std::string("this object") : "template \"" + owner + "\"") +
              " has a field \"" + field + "\" (write \"Type." + field + "\" to add one)");
}

// Returns how many components were changed, so a caller can add one on 0. Nothing is created here.
int TiledMapConverter::SetOnEach(Json& entry, const std::string& type, const std::string& field,
                                 const Json& value, bool intoChildren) {
  int count = 0;
  if (entry.contains("components"))
    for (Json& c : entry["components"])
      if (c["type"] == type) {
        c[field] = value;
        ++count;
      }
  // Goes one level down and no further, which is where tile layers with several tilesets keep
  // their tile maps.
  if (intoChildren && entry.contains("children"))
    for (Json& child : entry["children"]) count += SetOnEach(child, type, field, value, false);
  return count;
}

// Leaves out unset when skip is false and the result is false, as the conversion then stops. The
// parser has matched each value to its type, so the reads below find a text or a whole number.
bool TiledMapConverter::PropertyValue(const TiledProperty& p, Json& out, bool& skip) {
  switch (p.type) {
    case TiledPropertyType::Color:
      skip = p.value.get<std::string>().empty();  // an unset colour keeps the field's own
      out = SceneColor(p.value.get<std::string>());
      return true;
    case TiledPropertyType::File:
      out = WithoutExtension(p.value.get<std::string>());  // resource paths have no extension
      return true;
    case TiledPropertyType::Object: {
      int id = p.value.get<int>();
      if (id == 0) {
        out = "";
        return true;
      }
      // Reached for ids other than 0, which Tiled uses for an unset reference and which became an
      // empty text above.
      if (!objectIds_.count(id))
        return Fail("property \"" + p.name + "\" names object " + std::to_string(id) +
                    ", which the map does not have");
      out = "#object" + std::to_string(id);
      return true;
    }
    default:
      out = p.value;
      return true;
  }
}

}  // namespace sd
