// Tiled JSON map reading.
#include "platform/tiled/TiledMapParser.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "platform/core/ContentVersions.h"
#include "platform/core/ErrorText.h"
#include "platform/data/JsonReader.h"
#include "platform/tiled/TiledXmlReader.h"

namespace sd {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Field readers: an absent key keeps the default, a key of the wrong kind is an error.
bool GetInt(const Json& j, const char* key, int& out, std::string& why) {
  // An absent key returns true with out untouched, so true means "no error", not "found". Callers
  // that need a key test contains() themselves, and the value already in out serves as the
  // default.
  if (!j.contains(key)) return true;
  const Json& v = j[key];
  // The range is tested on the 64-bit value before it is narrowed, so 3000000000 is refused
  // instead of wrapping. A number written as 2.0 is held as floating point by the JSON library and
  // is refused too.
  if (!v.is_number_integer() || v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX) {
    why = std::string("\"") + key + "\" must be a whole number";
    return false;
  }
  out = v.get<int>();
  return true;
}

bool GetFloat(const Json& j, const char* key, float& out, std::string& why) {
  if (!j.contains(key)) return true;
  // Beyond float range the conversion itself would be undefined.
  if (!j[key].is_number() || !(std::fabs(j[key].get<double>()) <= FLT_MAX)) {
    why = std::string("\"") + key + "\" must be a number";
    return false;
  }
  // Whole numbers arrive here as well, since is_number() accepts both kinds; 16 and 16.0 give the
  // same result.
  out = static_cast<float>(j[key].get<double>());
  return true;
}

bool GetBool(const Json& j, const char* key, bool& out, std::string& why) {
  if (!j.contains(key)) return true;
  if (!j[key].is_boolean()) {
    why = std::string("\"") + key + "\" must be true or false";
    return false;
  }
  out = j[key].get<bool>();
  return true;
}

bool GetText(const Json& j, const char* key, std::string& out, std::string& why) {
  if (!j.contains(key)) return true;
  if (!j[key].is_string()) {
    why = std::string("\"") + key + "\" must be a text";
    return false;
  }
  out = j[key].get<std::string>();
  return true;
}

// A gid uses the full unsigned 32 bits because flags share the word with the id, so GetInt with
// its INT32_MAX limit would not do. No message is set here; each caller words its own.
bool GetGid(const Json& v, uint32_t& out) {
  if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 0xFFFFFFFFll)
    return false;
  out = static_cast<uint32_t>(v.get<int64_t>());
  return true;
}

// Tiled 1.9 renamed an element's "type" to "class"; maps of either age are read.
bool GetClass(const Json& j, std::string& out, std::string& why) {
  // Both keys are read before choosing, so a wrong kind in either one is an error even when the
  // other is good. If both are present, a non-empty "class" wins. Unlike the plain readers, this
  // overwrites out even when neither key exists.
  std::string cls, type;
  if (!GetText(j, "class", cls, why) || !GetText(j, "type", type, why)) return false;
  out = !cls.empty() ? cls : type;
  return true;
}

int Base64Digit(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Standard base64; whitespace is skipped, padding ends the data.
bool DecodeBase64(const std::string& text, std::vector<uint8_t>& out) {
  // The low "bits" bits of acc are those not yet written out; older ones drift off the top
  // harmlessly. For "TQ==" the digits 19 and 16 make 12 bits, 1232; shifting right by 4 gives the
  // byte 77, and the 4 bits left over are dropped.
  uint32_t acc = 0;
  int bits = 0;
  bool padded = false;
  for (char c : text) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    if (c == '=') {
      padded = true;
      continue;
    }
    int d = Base64Digit(c);
    // Once a '=' has been seen only whitespace and more '=' may follow, so two base64 texts joined
    // together are refused.
    if (d < 0 || padded) return false;
    acc = (acc << 6) | static_cast<uint32_t>(d);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<uint8_t>((acc >> bits) & 0xFF));
    }
  }
  return true;
}

bool IsTiledColor(const std::string& s) {
  // Empty counts as "no colour set", so a layer without a tint and a blank colour property both
  // pass. Otherwise the text is '#' with 6 or 8 hex digits, such as "#ff8800".
  if (s.empty()) return true;
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  // The cast to uint8_t matters: isxdigit is undefined for negative values, which a plain char can
  // hold for non-ASCII text.
  return std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(uint8_t(c)); });
}

// 64 MiB. The limit holds for the map itself as well as for tilesets and templates, as they all go
// through ReadText.
constexpr std::uintmax_t kMaxSideFileBytes = 64u << 20;

bool ReadText(const fs::path& file, std::string& out, std::string& why) {
  std::error_code ec;
  // The error_code overloads report a missing file through ec instead of throwing. The size is
  // checked before the content is read, so an oversized file is not loaded into memory first.
  std::uintmax_t size = fs::file_size(file, ec);
  if (ec || !fs::is_regular_file(file, ec)) {
    // Only the file name goes in the message, because callers put the asset path or the kind of
    // file in front.
    why = "cannot read \"" + file.filename().string() + "\"";
    return false;
  }
  if (size > kMaxSideFileBytes) {
    why = "\"" + file.filename().string() + "\" is too large";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    why = "cannot read \"" + file.filename().string() + "\"";
    return false;
  }
  return true;
}

// One row links the type name written in the map to the enum value and to a test of the raw JSON
// value. ParseProperties fails on a type name that has no row, so supporting a new type starts
// here.
struct PropertyKind {
  const char* name;
  TiledPropertyType type;
  bool (*fits)(const Json&);
};
const PropertyKind kPropertyKinds[] = {
    {"string", TiledPropertyType::String, [](const Json& v) { return v.is_string(); }},
    {"int", TiledPropertyType::Int, [](const Json& v) { return v.is_number_integer(); }},
    {"float", TiledPropertyType::Float,
     [](const Json& v) { return v.is_number() && std::fabs(v.get<double>()) <= FLT_MAX; }},
    {"bool", TiledPropertyType::Bool, [](const Json& v) { return v.is_boolean(); }},
    {"color", TiledPropertyType::Color,
     [](const Json& v) { return v.is_string() && IsTiledColor(v.get<std::string>()); }},
    {"file", TiledPropertyType::File, [](const Json& v) { return v.is_string(); }},
    {"object", TiledPropertyType::Object, [](const Json& v) { return v.is_number_integer(); }},
};

}  // namespace

// The first error is kept and later ones are ignored, so the innermost and most exact message
// survives while callers unwind. The result is false so that a parse step can end with "return
// Fail(...)". context_ holds the prefix of the enclosing layers or tile.
bool TiledMapParser::Fail(const fs::path& file, const std::string& message) {
  if (error_.empty()) error_ = files_.AssetPath(file) + ": " + ClipQuoted(context_ + message);
  return false;
}

std::optional<TiledMap> TiledMapParser::ParseFile(const fs::path& file, std::string& error) {
  // Checked before the disk is touched, so a path outside the asset folder is turned down without
  // being read.
  if (!files_.Inside(file)) {
    error = file.string() + ": the map is not inside the asset folder";
    return std::nullopt;
  }
  std::string text, why;
  if (!ReadText(file, text, why)) {
    error = files_.AssetPath(file) + ": " + why;
    return std::nullopt;
  }
  ContentVersions::NoteFile(file.string(), text);
  return ParseText(text, file, error);
}

std::optional<TiledMap> TiledMapParser::ParseText(const std::string& text, const fs::path& file,
                                                  std::string& error) {
  // This must be set before parsing starts: relative paths in the map are resolved from it and
  // most errors are reported against it. The text itself may come from anywhere; file only says
  // where the map belongs.
  mapFile_ = fs::absolute(file).lexically_normal();
  std::string readError;
  auto doc = ParseJsonText(text, files_.AssetPath(mapFile_), readError);
  if (!doc) {
    error = readError;
    return std::nullopt;
  }
  // The map is filled in place and returned only on full success, so a caller never receives a
  // half-read one.
  TiledMap map;
  if (!ParseMap(*doc, map)) {
    error = error_;
    return std::nullopt;
  }
  return map;
}

bool TiledMapParser::ParseMap(const Json& doc, TiledMap& map) {
  // Both are reset because one parser can read several maps. A kept error_ would block the next
  // map's message, and a failure in CheckTileIds leaves its layer name in context_. sideFiles_ is
  // deliberately not cleared here and carries over.
  error_.clear();
  context_.clear();
  map.file = files_.AssetPath(mapFile_);
  // Preset so that a map without an "orientation" key counts as orthogonal.
  std::string why, type, orientation = "orthogonal";
  bool infinite = false;
  if (!doc.is_object()) return Fail(mapFile_, "a map must be a JSON object");
  // The chain stops at the first key of the wrong kind, so why describes exactly that one.
  if (!GetText(doc, "type", type, why) || !GetText(doc, "orientation", orientation, why) ||
      !GetBool(doc, "infinite", infinite, why) || !GetInt(doc, "width", map.width, why) ||
      !GetInt(doc, "height", map.height, why) || !GetInt(doc, "tilewidth", map.tileWidth, why) ||
      !GetInt(doc, "tileheight", map.tileHeight, why) || !GetText(doc, "class", map.className, why))
    return Fail(mapFile_, why);
  if (!type.empty() && type != "map")
    return Fail(mapFile_, "this is a \"" + type + "\", not a map");
  if (orientation != "orthogonal")
    return Fail(mapFile_, "orientation \"" + orientation + "\" is not supported (only orthogonal)");
  if (infinite) return Fail(mapFile_, "infinite maps are not supported (untick \"Infinite\")");
  if (map.width <= 0 || map.height <= 0 || map.tileWidth <= 0 || map.tileHeight <= 0)
    return Fail(mapFile_, "width, height, tilewidth and tileheight must be above 0");
  // Tilesets have to come before layers, since an object made from a tile template is renumbered
  // against map.tilesets while its layer is read. The tile id check comes last because it needs
  // both.
  if (!ParseProperties(doc, mapFile_, map.properties) || !ParseTilesets(doc, map)) return false;
  if (doc.contains("layers") && !ParseLayers(doc["layers"], map, map.layers)) return false;
  return CheckTileIds(map, map.layers);
}

bool TiledMapParser::ParseTilesets(const Json& doc, TiledMap& map) {
  // A map may list no tilesets, as long as CheckTileIds then finds no tile in use.
  if (!doc.contains("tilesets")) return true;
  if (!doc["tilesets"].is_array()) return Fail(mapFile_, "\"tilesets\" must be a list");
  for (const auto& entry : doc["tilesets"]) {
    TiledTileset ts;
    if (!ParseTileset(entry, ts)) return false;
    map.tilesets.push_back(std::move(ts));
  }
  // Sorting by firstGid means each tileset need only be compared with the one before it. If the
  // first starts at 1 and its idLimit() is 100, the next may start at 101 (1 + 100 is not above
  // 101) but not at 100.
  std::sort(map.tilesets.begin(), map.tilesets.end(),
            [](const TiledTileset& a, const TiledTileset& b) { return a.firstGid < b.firstGid; });
  for (size_t i = 1; i < map.tilesets.size(); ++i) {
    const TiledTileset& prev = map.tilesets[i - 1];
    if (prev.firstGid + static_cast<uint32_t>(prev.idLimit()) > map.tilesets[i].firstGid)
      return Fail(mapFile_, "tilesets \"" + prev.name + "\" and \"" + map.tilesets[i].name +
                                "\" overlap in their tile ids (firstgid)");
  }
  return true;
}

bool TiledMapParser::ParseTileset(const Json& entry, TiledTileset& ts) {
  if (!entry.is_object() || !entry.contains("firstgid") ||
      !GetGid(entry["firstgid"], ts.firstGid) || ts.firstGid == 0 ||
      ts.firstGid > TiledGid::kFlagMask)
    return Fail(mapFile_, "every tileset needs a \"firstgid\" of 1 or more");
  std::string why, source;
  // A "source" means the map holds only firstgid and a path, and the body is in another file.
  // Without it the tileset is embedded and the entry itself is the body.
  if (!GetText(entry, "source", source, why)) return Fail(mapFile_, why);
  if (source.empty()) return ParseTilesetBody(entry, mapFile_, ts);
  // From here two files are in play: the source path is relative to the map, while image and file
  // paths inside the body are relative to the tileset. That is why ParseTilesetBody is given the
  // file along with the JSON.
  auto file = files_.Resolve(mapFile_, source, why);
  if (!file) return Fail(mapFile_, "tileset: " + why);
  const Json* body = LoadSideFile(*file, "tileset");
  if (!body) return false;
  // RemapTemplateGid finds the map's copy of a tileset by comparing this path, so both sides must
  // be in AssetPath form.
  ts.source = files_.AssetPath(*file);
  return ParseTilesetBody(*body, *file, ts);
}

// Tilesets and templates in either of the editor's formats: JSON (.tsj, .tj) or XML (.tsx, .tx).
const Json* TiledMapParser::LoadSideFile(const fs::path& file, const char* kind) {
  // Each file is read once per parser, so a template used by many objects costs one read, and
  // later changes on disk are not seen. The returned pointer stays valid while more files are
  // added, because std::map does not move its elements.
  if (auto it = sideFiles_.find(file); it != sideFiles_.end()) return &it->second;
  std::string why, text;
  if (!ReadText(file, text, why)) {
    Fail(mapFile_, std::string(kind) + ": " + why);
    return nullptr;
  }
  std::optional<Json> doc;
  // The content decides the format, not the extension: the first non-blank character '<' means
  // XML. 0xEF is the first byte of a UTF-8 byte order mark, which may stand before the XML. An
  // empty file goes to the JSON reader.
  size_t first = text.find_first_not_of(" \t\r\n");
  if (first != std::string::npos && (text[first] == '<' || text[first] == '\xEF'))
    doc = TiledXmlReader::Read(text, why);
  else
    doc = ParseJsonText(text, files_.AssetPath(file), why);
  if (!doc) {
    // JSON errors already name the file; XML ones do not.
    if (error_.empty())
      error_ =
          why.rfind(files_.AssetPath(file), 0) == 0 ? why : files_.AssetPath(file) + ": " + why;
    return nullptr;
  }
  if (!doc->is_object()) {
    Fail(file, std::string("a ") + kind + " must be a JSON object");
    return nullptr;
  }
  return &sideFiles_.emplace(file, std::move(*doc)).first->second;
}

bool TiledMapParser::ParseTilesetBody(const Json& body, const fs::path& file, TiledTileset& ts) {
  std::string why, image;
  // "name" is read first so that the messages for the later keys can already quote it.
  if (!GetText(body, "name", ts.name, why) || !GetInt(body, "tilewidth", ts.tileWidth, why) ||
      !GetInt(body, "tileheight", ts.tileHeight, why) ||
      !GetInt(body, "tilecount", ts.tileCount, why) || !GetInt(body, "columns", ts.columns, why) ||
      !GetInt(body, "margin", ts.margin, why) || !GetInt(body, "spacing", ts.spacing, why) ||
      !GetText(body, "image", image, why) || !GetInt(body, "imagewidth", ts.imageWidth, why) ||
      !GetInt(body, "imageheight", ts.imageHeight, why))
    return Fail(file, "tileset \"" + ts.name + "\": " + why);
  // columns may be 0, which is what Tiled writes for a tileset made of separate images.
  if (ts.tileWidth <= 0 || ts.tileHeight <= 0 || ts.tileCount < 0 || ts.columns < 0)
    return Fail(file, "tileset \"" + ts.name + "\": tile size and count must be above 0");
  if (ts.margin < 0 || ts.spacing < 0 || ts.imageWidth < 0 || ts.imageHeight < 0)
    return Fail(file,
                "tileset \"" + ts.name + "\": margin, spacing and image size must not be below 0");
  // No image is not an error here, since the tiles may each bring their own.
  if (!image.empty()) {
    auto img = files_.Resolve(file, image, why);
    if (!img) return Fail(file, "tileset \"" + ts.name + "\": image: " + why);
    ts.image = files_.AssetPath(*img);
  }
  if (body.contains("tiles")) {
    if (!body["tiles"].is_array()) return Fail(file, "tileset \"" + ts.name + "\": bad \"tiles\"");
    for (const auto& entry : body["tiles"]) {
      TiledTile tile;
      if (!ParseTile(entry, file, ts, tile)) return false;
      // The id is copied out first because the tile is moved from in the next statement. If an id
      // is listed twice, the later entry replaces the earlier.
      int id = tile.id;
      ts.tiles[id] = std::move(tile);
    }
  }
  if (ts.firstGid + static_cast<uint64_t>(ts.idLimit()) > TiledGid::kFlagMask)
    return Fail(file, "tileset \"" + ts.name + "\": tile ids run into the flip bits");
  return true;
}

bool TiledMapParser::ParseTile(const Json& entry, const fs::path& file, const TiledTileset& ts,
                               TiledTile& tile) {
  std::string why, image;
  std::string where = "tileset \"" + ts.name + "\": tile ";
  // GetInt alone would accept a missing "id" and leave the default in place, so contains() is
  // tested as well.
  if (!entry.is_object() || !entry.contains("id") || !GetInt(entry, "id", tile.id, why) ||
      tile.id < 0)
    return Fail(file, where + "entry needs an \"id\" of 0 or more");
  where += std::to_string(tile.id) + ": ";
  if (!GetClass(entry, tile.className, why) || !GetText(entry, "image", image, why) ||
      !GetInt(entry, "imagewidth", tile.imageWidth, why) ||
      !GetInt(entry, "imageheight", tile.imageHeight, why))
    return Fail(file, where + why);
  if (!image.empty()) {
    auto img = files_.Resolve(file, image, why);
    if (!img) return Fail(file, where + "image: " + why);
    tile.image = files_.AssetPath(*img);
  }
  // The steps below report through Fail, so the tile is added to the context for them. It has to
  // be put back on failure too, which is why errors are collected in ok instead of returning at
  // once.
  std::string saved = context_;
  context_ += where;
  bool ok = ParseProperties(entry, file, tile.properties);
  if (ok && entry.contains("objectgroup")) {
    const Json& group = entry["objectgroup"];
    if (!group.is_object() || (group.contains("objects") && !group["objects"].is_array())) {
      ok = Fail(file, "bad collision shapes (\"objectgroup\")");
    } else if (group.contains("objects")) {
      for (const auto& o : group["objects"]) {
        TiledObject shape;
        // The assignment inside the condition is intended: ok carries the failure past the break
        // to the restore below. nullptr is passed because a collision shape is read without a map,
        // so no template gid is renumbered for it.
        if (!(ok = ParseObject(o, file, nullptr, shape))) break;
        tile.collision.push_back(std::move(shape));
      }
    }
  }
  context_ = saved;
  if (!ok) return false;
  // A tile with its own image size is measured by that, otherwise by the tileset's tile size.
  int w = tile.imageWidth > 0 ? tile.imageWidth : ts.tileWidth;
  int h = tile.imageHeight > 0 ? tile.imageHeight : ts.tileHeight;
  // True for an unrotated rectangle over the whole tile, within 0.01 at each edge. On a 16 x 16
  // tile a rectangle from 0.005 to 15.995 both ways counts; one covering just the lower half
  // starts at y = 8 and does not.
  auto covers = [w, h](const TiledObject& o) {
    constexpr float kSlack = 0.01f;
    return o.shape == TiledShape::Rectangle && o.rotation == 0 && o.x <= kSlack && o.y <= kSlack &&
           o.x + o.width >= w - kSlack && o.y + o.height >= h - kSlack;
  };
  // Either the "solid" property or exactly one covering shape makes a tile solid. Two half
  // rectangles that fill the tile together do not, but they stay in tile.collision.
  tile.solid = tile.properties.Flag("solid") ||
               (tile.collision.size() == 1 && covers(tile.collision.front()));
  return true;
}

bool TiledMapParser::ParseLayers(const Json& list, const TiledMap& map,
                                 std::vector<TiledLayer>& out) {
  if (!list.is_array()) return Fail(mapFile_, "\"layers\" must be a list");
  for (const auto& entry : list) {
    TiledLayer layer;
    // ParseLayer adds its name to context_ and never removes it, so this loop does. Inside a group
    // the names stack up, giving a prefix like layer "A": layer "B":.
    std::string saved = context_;
    bool ok = ParseLayer(entry, map, layer);
    context_ = saved;
    if (!ok) return false;
    out.push_back(std::move(layer));
  }
  return true;
}

bool TiledMapParser::ParseLayer(const Json& entry, const TiledMap& map, TiledLayer& layer) {
  std::string why, type;
  if (!entry.is_object()) return Fail(mapFile_, "a layer must be a JSON object");
  if (!GetText(entry, "name", layer.name, why) || !GetText(entry, "type", type, why))
    return Fail(mapFile_, why);
  // Added only now because the name has just been read; errors from here on name the layer.
  context_ += "layer \"" + layer.name + "\": ";
  if (!GetInt(entry, "id", layer.id, why) || !GetText(entry, "class", layer.className, why) ||
      !GetBool(entry, "visible", layer.visible, why) ||
      !GetFloat(entry, "opacity", layer.opacity, why) ||
      !GetText(entry, "tintcolor", layer.tint, why) ||
      !GetFloat(entry, "offsetx", layer.offsetX, why) ||
      !GetFloat(entry, "offsety", layer.offsetY, why))
    return Fail(mapFile_, why);
  if (!IsTiledColor(layer.tint)) return Fail(mapFile_, "\"tintcolor\" must be \"#aarrggbb\"");
  if (!(layer.opacity >= 0 && layer.opacity <= 1))
    return Fail(mapFile_, "\"opacity\" must be 0 to 1");
  // Read before the type is looked at, so all kinds of layer can carry properties.
  if (!ParseProperties(entry, mapFile_, layer.properties)) return false;
  if (type == "tilelayer") {
    layer.kind = TiledLayerKind::Tiles;
    // This call also fills layer.width and layer.height, so the comparison with the map has to
    // come after it.
    if (!ParseTileData(entry, layer)) return false;
    // Cells are placed from the map's height: a layer of another size would lie off the map.
    if (layer.width != map.width || layer.height != map.height)
      return Fail(mapFile_, "\"width\" and \"height\" (" + std::to_string(layer.width) + " x " +
                                std::to_string(layer.height) + ") differ from the map's (" +
                                std::to_string(map.width) + " x " + std::to_string(map.height) +
                                ")");
    return true;
  }
  if (type == "objectgroup") {
    layer.kind = TiledLayerKind::Objects;
    if (!entry.contains("objects")) return true;
    if (!entry["objects"].is_array()) return Fail(mapFile_, "\"objects\" must be a list");
    for (const auto& o : entry["objects"]) {
      TiledObject obj;
      // The map is passed along so that a gid taken from a template can be moved into the map's
      // own numbering.
      if (!ParseObject(o, mapFile_, &map, obj)) return false;
      layer.objects.push_back(std::move(obj));
    }
    return true;
  }
  if (type == "imagelayer") {
    // Only the common fields above are kept for an image layer; its picture is not read.
    layer.kind = TiledLayerKind::Image;
    return true;
  }
  if (type == "group") {
    layer.kind = TiledLayerKind::Group;
    // Calls back into ParseLayers, so groups can be nested. Children go into the group's own list,
    // and a group without "layers" is valid and empty.
    return !entry.contains("layers") || ParseLayers(entry["layers"], map, layer.layers);
  }
  return Fail(mapFile_, "unknown layer type \"" + type + "\"");
}

bool TiledMapParser::ParseTileData(const Json& entry, TiledLayer& layer) {
  std::string why, encoding, compression;
  if (!GetInt(entry, "width", layer.width, why) || !GetInt(entry, "height", layer.height, why) ||
      !GetText(entry, "encoding", encoding, why) ||
      !GetText(entry, "compression", compression, why))
    return Fail(mapFile_, why);
  if (entry.contains("chunks"))
    return Fail(mapFile_, "infinite (chunked) layers are not supported");
  if (layer.width <= 0 || layer.height <= 0)
    return Fail(mapFile_, "a tile layer needs a width and height above 0");
  // Multiplied in 64 bits, since 70000 x 70000 is 4900000000 and does not fit in 32. Even cells *
  // 4 below still fits.
  uint64_t cells = uint64_t(layer.width) * uint64_t(layer.height);
  if (!entry.contains("data")) return Fail(mapFile_, "a tile layer needs \"data\"");
  const Json& data = entry["data"];
  std::vector<uint32_t> raw;
  if (data.is_array()) {
    // The count is compared before raw is sized, so memory follows the data that is really there
    // and not the width and height the file claims. "encoding" plays no part when the data is a
    // list.
    if (data.size() != cells)
      return Fail(mapFile_, "\"data\" has " + std::to_string(data.size()) + " tiles for " +
                                std::to_string(cells) + " cells");
    raw.resize(data.size());
    for (size_t i = 0; i < data.size(); ++i)
      if (!GetGid(data[i], raw[i]))
        return Fail(mapFile_, "tile " + std::to_string(i) + " of \"data\" is not a tile id");
  } else if (data.is_string() && encoding == "base64") {
    if (!compression.empty())
      return Fail(mapFile_, "tile data compressed with " + compression +
                                " is not supported; save the layer as CSV or Base64 "
                                "(uncompressed)");
    std::vector<uint8_t> bytes;
    if (!DecodeBase64(data.get<std::string>(), bytes))
      return Fail(mapFile_, "\"data\" is not valid base64");
    // Each cell takes 4 bytes, so a 10 x 10 layer needs exactly 400; a partial number at the end
    // is refused as well.
    if (bytes.size() != cells * 4)
      return Fail(mapFile_, "\"data\" has " + std::to_string(bytes.size() / 4) + " tiles for " +
                                std::to_string(cells) + " cells");
    raw.resize(cells);
    // The bytes are least significant first and are joined by shifts, so the result does not
    // depend on the machine's byte order: 05 01 00 00 gives 5 + 256 = 261.
    for (size_t i = 0; i < raw.size(); ++i)
      raw[i] = uint32_t(bytes[i * 4]) | uint32_t(bytes[i * 4 + 1]) << 8 |
               uint32_t(bytes[i * 4 + 2]) << 16 | uint32_t(bytes[i * 4 + 3]) << 24;
  } else {
    return Fail(mapFile_, "\"data\" must be a list of tile ids or base64 text");
  }
  layer.tiles.reserve(raw.size());
  // The order of cells is kept, row by row, and CheckTileIds works out column and row from the
  // index.
  for (uint32_t r : raw) layer.tiles.push_back(TiledGid::Decode(r));
  return true;
}

bool TiledMapParser::ParseObject(const Json& entry, const fs::path& file, const TiledMap* map,
                                 TiledObject& obj) {
  if (!entry.is_object()) return Fail(file, "an object must be a JSON object");
  // An object without a template is complete in itself. With one, ApplyTemplate fills the fields
  // and the template's properties first.
  if (!entry.contains("template")) {
    if (!ParseObjectFields(entry, file, obj)) return false;
    return ParseProperties(entry, file, obj.properties);
  }
  Json merged;
  if (!ApplyTemplate(entry, file, map, merged, obj)) return false;
  return ParseProperties(entry, file, obj.properties);  // the instance's own, over the template's
}

bool TiledMapParser::ApplyTemplate(const Json& entry, const fs::path& file, const TiledMap* map,
                                   Json& merged, TiledObject& obj) {
  std::string why, written;
  if (!GetText(entry, "template", written, why)) return Fail(file, why);
  // The path is relative to the file that holds the object, which is the map or, for a collision
  // shape, possibly a tileset.
  auto tmplFile = files_.Resolve(file, written, why);
  if (!tmplFile) return Fail(file, "template: " + why);
  const Json* doc = LoadSideFile(*tmplFile, "template");
  if (!doc) return false;
  if (!doc->contains("object") || !(*doc)["object"].is_object() ||
      (doc->contains("type") && (*doc)["type"] != "template"))
    return Fail(*tmplFile, "a template needs an \"object\"");
  // A copy, because the template stays in sideFiles_ for the next object that uses it and must not
  // change. "properties" is dropped as both sets are parsed separately, each against its own file,
  // and "id" so that the template's id is not taken for the instance's.
  merged = (*doc)["object"];
  merged.erase("properties");
  merged.erase("id");
  // Keys of the instance replace those of the template. If the template has width 32 and the
  // instance only x and y, the object gets width 32 at the instance's position.
  for (auto it = entry.begin(); it != entry.end(); ++it)
    if (it.key() != "template" && it.key() != "properties") merged[it.key()] = it.value();
  // Only a gid that came from the template is renumbered; one written on the instance already uses
  // the map's numbering. This must happen before ParseObjectFields decodes it.
  if (map && !entry.contains("gid") && merged.contains("gid") &&
      !RemapTemplateGid(*doc, *tmplFile, *map, merged))
    return false;
  if (!ParseObjectFields(merged, file, obj)) return false;
  // The template's own file is passed here, so that file properties written in it resolve from its
  // folder and not from the map's.
  if (!ParseProperties((*doc)["object"], *tmplFile, obj.properties)) return false;
  obj.templatePath = files_.AssetPath(*tmplFile);
  return true;
}

// A tile template's gid counts from its own tileset's firstgid; the map numbers that tileset
// differently, so the id is moved into the map's range (flags kept).
bool TiledMapParser::RemapTemplateGid(const Json& tmpl, const fs::path& tmplFile,
                                      const TiledMap& map, Json& merged) {
  std::string why, source;
  uint32_t firstGid = 0, raw = 0;
  // When the key is missing this is a null value, which the is_object() test below turns into the
  // error. The reference keeps the temporary alive to the end of the function.
  const Json& ts = tmpl.contains("tileset") ? tmpl["tileset"] : Json();
  if (!ts.is_object() || !ts.contains("firstgid") || !GetGid(ts["firstgid"], firstGid) ||
      !GetText(ts, "source", source, why) || source.empty() || !GetGid(merged["gid"], raw))
    return Fail(tmplFile, "a tile template needs its \"tileset\" with firstgid and source");
  auto tsFile = files_.Resolve(tmplFile, source, why);
  if (!tsFile) return Fail(tmplFile, "tileset: " + why);
  std::string tsPath = files_.AssetPath(*tsFile);
  TiledGid gid = TiledGid::Decode(raw);
  // The position within the tileset stays the same while its start changes: with firstgid 1 in the
  // template and 101 in the map, id 5 becomes 101 + (5 - 1) = 105. The test gid.id >= firstGid
  // keeps the unsigned subtraction from wrapping.
  for (const auto& mine : map.tilesets)
    if (mine.source == tsPath && gid.id >= firstGid) {
      merged["gid"] = (raw & TiledGid::kFlagMask) | (mine.firstGid + (gid.id - firstGid));
      return true;
    }
  return Fail(mapFile_, "template \"" + files_.AssetPath(tmplFile) + "\" uses tileset \"" + tsPath +
                            "\", which the map does not list");
}

bool TiledMapParser::ParseObjectFields(const Json& entry, const fs::path& file, TiledObject& obj) {
  std::string why;
  bool point = false, ellipse = false;
  // "id" comes first so that an error in a later key can name the object.
  if (!GetInt(entry, "id", obj.id, why) || !GetText(entry, "name", obj.name, why) ||
      !GetClass(entry, obj.className, why) || !GetFloat(entry, "x", obj.x, why) ||
      !GetFloat(entry, "y", obj.y, why) || !GetFloat(entry, "width", obj.width, why) ||
      !GetFloat(entry, "height", obj.height, why) ||
      !GetFloat(entry, "rotation", obj.rotation, why) ||
      !GetBool(entry, "visible", obj.visible, why) || !GetBool(entry, "point", point, why) ||
      !GetBool(entry, "ellipse", ellipse, why))
    return Fail(file, "object " + std::to_string(obj.id) + ": " + why);
  std::string where = "object " + std::to_string(obj.id) + " \"" + obj.name + "\": ";
  if (obj.width < 0 || obj.height < 0)
    return Fail(file, where + "\"width\" and \"height\" must not be below 0");
  // These tests run in order and a later one wins: an ellipse over a point, text over both, a gid
  // over text, and a polygon or polyline over them all. With none of the keys, obj.shape stays as
  // it was.
  if (point) obj.shape = TiledShape::Point;
  if (ellipse) obj.shape = TiledShape::Ellipse;
  if (entry.contains("text")) obj.shape = TiledShape::Text;
  if (entry.contains("gid")) {
    uint32_t raw = 0;
    if (!GetGid(entry["gid"], raw)) return Fail(file, where + "\"gid\" is not a tile id");
    obj.gid = TiledGid::Decode(raw);
    obj.shape = TiledShape::Tile;
  }
  for (const char* key : {"polygon", "polyline"}) {
    if (!entry.contains(key)) continue;
    const Json& pts = entry[key];
    if (!pts.is_array()) return Fail(file, where + "\"" + key + "\" must be a list of points");
    for (const auto& p : pts) {
      Vec2 v;
      // contains() is needed because GetFloat accepts a missing key. The points are stored as
      // written, without adding the object's x and y.
      if (!p.is_object() || !p.contains("x") || !p.contains("y") || !GetFloat(p, "x", v.x, why) ||
          !GetFloat(p, "y", v.y, why))
        return Fail(file, where + "\"" + key + "\" must be a list of {x, y}");
      obj.points.push_back(v);
    }
    obj.shape = std::string(key) == "polygon" ? TiledShape::Polygon : TiledShape::Polyline;
  }
  return true;
}

bool TiledMapParser::ParseProperties(const Json& owner, const fs::path& file,
                                     TiledProperties& out) {
  if (!owner.contains("properties")) return true;
  const Json& list = owner["properties"];
  if (!list.is_array()) return Fail(file, "\"properties\" must be a list");
  for (const auto& p : list) {
    // A property without a "type" is taken as a string.
    std::string why, type = "string";
    TiledProperty prop;
    if (!p.is_object() || !p.contains("name") || !GetText(p, "name", prop.name, why) ||
        !GetText(p, "type", type, why) || !p.contains("value"))
      return Fail(file, "every property needs a \"name\" and a \"value\"");
    const PropertyKind* kind = nullptr;
    for (const auto& k : kPropertyKinds)
      if (type == k.name) kind = &k;
    if (!kind)
      return Fail(file, "property \"" + prop.name + "\": type \"" + type + "\" is not supported");
    // This must pass before the value is used: the get<std::string>() calls below would throw on
    // another kind.
    if (!kind->fits(p["value"]))
      return Fail(file, "property \"" + prop.name + "\": the value is not a " + type);
    prop.type = kind->type;
    prop.value = p["value"];
    // A file property is written relative to its own file, so it is turned into an asset path
    // here, where that file is still known. An empty one stays empty and is not resolved.
    if (prop.type == TiledPropertyType::File && !prop.value.get<std::string>().empty()) {
      auto target = files_.Resolve(file, prop.value.get<std::string>(), why);
      if (!target) return Fail(file, "property \"" + prop.name + "\": " + why);
      prop.value = files_.AssetPath(*target);
    }
    out.Set(std::move(prop));
  }
  return true;
}

bool TiledMapParser::CheckTileIds(const TiledMap& map, const std::vector<TiledLayer>& layers) {
  for (const auto& layer : layers) {
    std::string saved = context_;
    // Restored at the end of the loop only on success. A failure ends the whole parse, and
    // ParseMap clears the context for the next one.
    context_ += "layer \"" + layer.name + "\": ";
    // Only tile layers fill tiles, and ParseTileData has made sure their width is above 0, so the
    // divisions in the message are sound. Column and row count from 0: index 23 at width 10 is
    // column 3, row 2.
    for (size_t i = 0; i < layer.tiles.size(); ++i) {
      const TiledGid& g = layer.tiles[i];
      if (!g.empty() && !map.FindTileset(g.id))
        return Fail(mapFile_, "tile id " + std::to_string(g.id) + " at column " +
                                  std::to_string(i % size_t(layer.width)) + ", row " +
                                  std::to_string(i / size_t(layer.width)) + " is in no tileset");
    }
    for (const auto& obj : layer.objects)
      if (obj.shape == TiledShape::Tile && !obj.gid.empty() && !map.FindTileset(obj.gid.id))
        return Fail(mapFile_, "object " + std::to_string(obj.id) + ": tile id " +
                                  std::to_string(obj.gid.id) + " is in no tileset");
    // Groups hold their children in layers, so they are checked by the same function with the
    // group's name still in the context.
    if (!CheckTileIds(map, layer.layers)) return false;
    context_ = saved;
  }
  return true;
}

}  // namespace sd
