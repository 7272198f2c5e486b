// Reading the cooked atlas index and cutting sprites from its pages.
#include "platform/render/Atlas.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace sd {

namespace {
using Json = nlohmann::json;

// Checks and fills one sprite's record. Optional fields that are missing keep the defaults of
// Entry. Whether the region fits its page can't be tested yet, as page sizes are unknown until
// PageOf reads them.
bool ReadEntry(const std::string& name, const Json& j, size_t pageCount, Atlas::Entry& e,
               std::string& error) {
  auto bad = [&](const char* what) {
    error = "sprite \"" + name + "\": " + what;
    return false;
  };
  if (!j.is_object()) return bad("expected an object");
  for (const char* k : {"page", "x", "y", "w", "h"})
    if (!j.contains(k) || !j[k].is_number()) return bad("needs numbers page, x, y, w, h");
  e.page = j["page"].get<int>();
  e.rect = {j["x"].get<float>(), j["y"].get<float>(), j["w"].get<float>(), j["h"].get<float>()};
  // PageOf indexes the page lists with this number unchecked, so it must be in range here: with 3
  // pages, 0 to 2 pass. The sign is tested before the cast, which would turn -1 into a huge
  // number.
  if (e.page < 0 || static_cast<size_t>(e.page) >= pageCount) return bad("page out of range");
  if (e.rect.width <= 0 || e.rect.height <= 0) return bad("empty region");
  if (j.contains("pivot")) {
    const Json& p = j["pivot"];
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
      return bad("pivot must be [x, y]");
    e.pivot = {p[0].get<float>(), p[1].get<float>()};
  }
  if (j.contains("pixelsPerUnit")) {
    if (!j["pixelsPerUnit"].is_number() || j["pixelsPerUnit"].get<float>() <= 0)
      return bad("pixelsPerUnit must be a positive number");
    e.pixelsPerUnit = j["pixelsPerUnit"].get<float>();
  }
  if (j.contains("opaque")) {
    if (!j["opaque"].is_boolean()) return bad("opaque must be true or false");
    e.opaque = j["opaque"].get<bool>();
  }
  if (j.contains("border")) {
    const Json& b = j["border"];
    if (!b.is_array() || b.size() != 4) return bad("border must be [left, bottom, right, top]");
    float v[4];
    for (size_t i = 0; i < 4; ++i) {
      if (!b[i].is_number() || b[i].get<float>() < 0 || b[i].get<float>() > 1)
        return bad("border parts must be fractions from 0 to 1");
      v[i] = b[i].get<float>();
    }
    // Opposite sides may meet but not cross: left 0.5 and right 0.5 pass, 0.75 and 0.5 are
    // refused.
    if (v[0] + v[2] > 1 || v[1] + v[3] > 1) return bad("border parts overlap");
    e.border = {v[0], v[1], v[2], v[3]};
  }
  return true;
}
}  // namespace

// Reads "pages" and "sprites", which have the same shape at the root of the index and in each
// density. For a density, the caller must set out.density and out.pixelsPerUnit first, since they
// are applied to the entries here.
bool Atlas::ReadCooking(const Json& j, Cooking& out, std::string& error) {
  if (!j.is_object() || !j.contains("pages") || !j["pages"].is_array() || !j.contains("sprites") ||
      !j["sprites"].is_object()) {
    error = "atlas index needs \"pages\" (array) and \"sprites\" (object)";
    return false;
  }
  for (const Json& p : j["pages"]) {
    if (!p.is_string()) {
      error = "atlas page names must be texts";
      return false;
    }
    out.pageFiles.push_back(p.get<std::string>());
  }
  // One null slot for each page file, under the same index; PageOf fills a slot when a sprite
  // first needs that page.
  out.pages.resize(out.pageFiles.size());
  for (const auto& [name, value] : j["sprites"].items()) {
    Entry e;
    if (!ReadEntry(name, value, out.pageFiles.size(), e, error)) return false;
    // A density has one scale for all its sprites, which replaces what the entry gave. The base
    // cooking has density 0 and keeps each entry's own value.
    if (out.density > 0) e.pixelsPerUnit = out.pixelsPerUnit;
    out.entries[name] = e;
  }
  return true;
}

// The root object is itself the base cooking; "densities" is optional. One broken density makes
// the whole index fail.
std::shared_ptr<Atlas> Atlas::Parse(const std::string& jsonText, const std::string& pageDir,
                                    std::string& error) {
  Json j = Json::parse(jsonText, nullptr, false);
  if (j.is_discarded()) {
    error = "atlas index is not valid JSON";
    return nullptr;
  }
  auto atlas = std::make_shared<Atlas>();
  atlas->pageDir_ = pageDir;
  if (!ReadCooking(j, atlas->base_, error)) return nullptr;
  if (!j.contains("densities")) return atlas;
  if (!j["densities"].is_array()) {
    error = "atlas \"densities\" must be an array";
    return nullptr;
  }
  for (const Json& d : j["densities"]) {
    Cooking c;
    if (!d.is_object() || !d.contains("density") || !d["density"].is_number() ||
        d["density"].get<float>() <= 0 || !d.contains("pixelsPerUnit") ||
        !d["pixelsPerUnit"].is_number() || d["pixelsPerUnit"].get<float>() <= 0) {
      error = "atlas densities need positive \"density\" and \"pixelsPerUnit\"";
      return nullptr;
    }
    // Both must be set before ReadCooking, which tests the density to decide whose pixelsPerUnit
    // counts.
    c.density = d["density"].get<float>();
    c.pixelsPerUnit = d["pixelsPerUnit"].get<float>();
    if (!ReadCooking(d, c, error)) {
      error = "density " + d["density"].dump() + ": " + error;
      return nullptr;
    }
    atlas->densities_.push_back(std::move(c));
  }
  return atlas;
}

// Looks the file up on each call but parses it only when the path found differs from the last one.
// Changed contents under the same path are not noticed.
std::shared_ptr<Atlas> Atlas::Current() {
  static std::filesystem::path loadedFrom;
  static std::shared_ptr<Atlas> current;
  std::filesystem::path found = Resources::Find("atlases/atlas", {".json"});
  // Also covers having no index at all: both paths are empty and current is still null.
  if (found == loadedFrom) return current;
  // Remembered before parsing, so a broken index is neither parsed nor logged again while the same
  // path is found.
  loadedFrom = found;
  current = nullptr;
  if (found.empty()) return nullptr;
  std::ifstream in(found, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  current = Parse(text.str(), found.parent_path().string(), error);
  if (!current) Log::Error("RENDER: atlas index \"" + found.string() + "\" unusable: " + error);
  return current;
}

// Searches the base cooking only, so a sprite present just in a density isn't found. The pointer
// refers into the atlas's own map and must not outlive the atlas.
const Atlas::Entry* Atlas::Find(const std::string& spriteName) const {
  auto it = base_.entries.find(spriteName);
  return it == base_.entries.end() ? nullptr : &it->second;
}

// Returns the entry's page, reading its size on first use and sharing the same page object
// afterwards. A failed read leaves the slot null, so the next request tries again.
std::shared_ptr<AtlasPage> Atlas::PageOf(Cooking& cooking, const Entry& e, const std::string& name,
                                         std::string& error) {
  auto& page = cooking.pages[e.page];
  if (!page) {
    auto loaded = std::make_shared<AtlasPage>();
    loaded->source = (std::filesystem::path(pageDir_) / cooking.pageFiles[e.page]).string();
    // Only the size now: the pixels are decoded when a device first makes a texture of them.
    if (!PixelImage::ReadPngSize(loaded->source, loaded->width, loaded->height, error))
      return nullptr;
    page = loaded;
  }
  // Tested on every call, as it depends on the entry and not just the page: on a page 1024 wide, x
  // 824 with width 200 fits, x 900 does not.
  if (e.rect.x + e.rect.width > page->width || e.rect.y + e.rect.height > page->height) {
    error = "sprite \"" + name + "\" lies outside its atlas page";
    return nullptr;
  }
  return page;
}

// The base sprite is required, while density variants are extras that can drop out singly. Each
// call makes a new Sprite, but the pages are shared.
std::shared_ptr<Sprite> Atlas::MakeSprite(const std::string& spriteName, std::string& error) {
  const Entry* e = Find(spriteName);
  if (!e) {
    error = "sprite \"" + spriteName + "\" is not in the atlas";
    return nullptr;
  }
  auto page = PageOf(base_, *e, spriteName, error);
  if (!page) return nullptr;
  auto s = std::make_shared<Sprite>();
  s->name = spriteName;
  s->page = page;
  s->rect = e->rect;
  s->pivot = e->pivot;
  s->pixelsPerUnit = e->pixelsPerUnit;
  s->opaque = e->opaque;
  s->border = e->border;
  for (Cooking& c : densities_) {
    auto it = c.entries.find(spriteName);
    // A density need not contain every sprite.
    if (it == c.entries.end()) continue;
    std::string why;
    auto variantPage = PageOf(c, it->second, spriteName, why);
    // An unusable page costs only this variant; the reason is logged and error stays untouched,
    // since the sprite is still returned.
    if (!variantPage) {
      Log::Warning("RENDER: density " + std::to_string(c.density) + ": " + why);
      continue;
    }
    // Region and opacity come from the density's own entry, the scale from the density; pivot and
    // border are taken from the base entry alone.
    s->variants.push_back(
        {c.density, std::move(variantPage), it->second.rect, c.pixelsPerUnit, it->second.opaque});
  }
  return s;
}

}  // namespace sd
