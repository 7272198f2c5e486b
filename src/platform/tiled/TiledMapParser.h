// Reads a Tiled map (.tmj) with its external tilesets (.tsj or .tsx) and object templates (.tj or
// .tx) into a TiledMap. Only what the game uses is read; anything it cannot honour (another
// orientation, infinite maps, compressed tile data) fails with one sentence naming the file.
#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/tiled/TiledFileResolver.h"
#include "platform/tiled/TiledMap.h"

namespace sd {

class TiledMapParser {
 public:
  explicit TiledMapParser(const TiledFileResolver& files) : files_(files) {}

  // file is the map's path under the asset root. On failure: nullopt and
  // "<asset path>: <what is wrong>" in error.
  std::optional<TiledMap> ParseFile(const std::filesystem::path& file, std::string& error);
  std::optional<TiledMap> ParseText(const std::string& text, const std::filesystem::path& file,
                                    std::string& error);

 private:
  using Json = nlohmann::json;

  bool ParseMap(const Json& doc, TiledMap& map);
  bool ParseTilesets(const Json& doc, TiledMap& map);
  bool ParseTileset(const Json& entry, TiledTileset& ts);
  bool ParseTilesetBody(const Json& body, const std::filesystem::path& file, TiledTileset& ts);
  bool ParseTile(const Json& entry, const std::filesystem::path& file, const TiledTileset& ts,
                 TiledTile& tile);
  bool ParseLayers(const Json& list, const TiledMap& map, std::vector<TiledLayer>& out);
  bool ParseLayer(const Json& entry, const TiledMap& map, TiledLayer& layer);
  bool ParseTileData(const Json& entry, TiledLayer& layer);
  bool ParseObject(const Json& entry, const std::filesystem::path& file, const TiledMap* map,
                   TiledObject& obj);
  bool ParseObjectFields(const Json& entry, const std::filesystem::path& file, TiledObject& obj);
  bool ApplyTemplate(const Json& entry, const std::filesystem::path& file, const TiledMap* map,
                     Json& merged, TiledObject& obj);
  bool RemapTemplateGid(const Json& tmpl, const std::filesystem::path& tmplFile,
                        const TiledMap& map, Json& merged);
  bool ParseProperties(const Json& owner, const std::filesystem::path& file, TiledProperties& out);
  bool CheckTileIds(const TiledMap& map, const std::vector<TiledLayer>& layers);
  const Json* LoadSideFile(const std::filesystem::path& file, const char* kind);

  // Records the error for file with the current context ("layer \"Ground\": ..."); false.
  bool Fail(const std::filesystem::path& file, const std::string& message);

  const TiledFileResolver& files_;
  std::filesystem::path mapFile_;
  std::string context_;
  std::string error_;
  std::map<std::filesystem::path, Json> sideFiles_;  // tilesets and templates read so far
};

}  // namespace sd
