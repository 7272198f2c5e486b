// The object-template loader that reads Tiled maps, and the cell component they use.
#include "platform/tiled/RegisterTiledLoaders.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/core/Resources.h"
#include "platform/data/JsonReader.h"
#include "platform/data/ObjectTemplate.h"
#include "platform/data/TemplateTree.h"
#include "platform/tiled/TiledFileResolver.h"
#include "platform/tiled/TiledMapConverter.h"
#include "platform/tiled/TiledMapParser.h"
#include "platform/tiled/TiledTileCells.h"

namespace sd {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxTemplateDepth = 16;

// Maps being read on this thread: a map that places itself (or a map that places it) would
// otherwise be read forever while looking up its templates' components.
thread_local std::vector<std::string> tReading;

struct FoundMap {
  fs::path file;
  fs::path root;  // the asset folder the map may reach into
};

FoundMap FindMap(const std::string& path) {
  bool hasExtension = fs::path(path).extension() == ".tmj";
  for (const auto& root : Resources::searchRoots()) {
    fs::path candidate = root / (hasExtension ? path : path + ".tmj");
    std::error_code ec;
    if (!fs::is_regular_file(candidate, ec)) continue;
    // The outermost search root holding the file: a map under assets/resources may still use
    // tilesets anywhere under assets.
    for (const auto& outer : Resources::searchRoots())
      if (TiledFileResolver(outer).Inside(candidate)) return {candidate, outer};
    return {candidate, root};
  }
  return {};
}

bool TemplateTypes(const nlohmann::json& entry, std::vector<std::string>& types, std::string& error,
                   int depth) {
  if (depth > kMaxTemplateDepth) {
    error = "templates nested deeper than " + std::to_string(kMaxTemplateDepth) + " levels";
    return false;
  }
  if (entry.contains("template") && entry["template"].is_string()) {
    auto inner = Resources::Load<ObjectTemplate>(entry["template"].get<std::string>(), error);
    if (!inner || !TemplateTypes(inner->tree().root, types, error, depth + 1)) return false;
  }
  if (entry.contains("components") && entry["components"].is_array())
    for (const auto& c : entry["components"])
      if (c.is_object() && c.contains("type") && c["type"].is_string())
        types.push_back(c["type"].get<std::string>());
  return true;
}

bool TemplateComponentTypes(const std::string& path, std::vector<std::string>& types,
                            std::string& error) {
  auto tmpl = Resources::Load<ObjectTemplate>(path, error);
  return tmpl && TemplateTypes(tmpl->tree().root, types, error, 0);
}

std::shared_ptr<ObjectTemplate> LoadMap(const std::string& path, const FoundMap& found,
                                        std::string& error) {
  if (std::find(tReading.begin(), tReading.end(), path) != tReading.end()) {
    error = found.file.string() + ": the map places itself (through \"" + tReading.back() + "\")";
    return nullptr;
  }
  TiledFileResolver files(found.root);
  TiledMapParser parser(files);
  auto map = parser.ParseFile(found.file, error);
  if (!map) return nullptr;
  tReading.push_back(path);
  auto entry = TiledMapConverter(*map, &TemplateComponentTypes).Convert(error);
  tReading.pop_back();
  if (!entry) return nullptr;
  return MakeObjectTemplate(path, found.file.string(), std::move(*entry));
}

// The JSON object templates, as the data module reads them.

}  // namespace

void RegisterTiledLoaders() {
  TypeRegistry::Instance().Register<TiledTileCells>("TiledTileCells");
  Resources::RegisterLoader<ObjectTemplate>(
      [](const std::string& path, std::string& error) -> std::shared_ptr<ObjectTemplate> {
        FoundMap found = FindMap(path);
        if (!found.file.empty()) return LoadMap(path, found, error);
        return LoadJsonTemplate(path, error);
      });
}

}  // namespace sd
