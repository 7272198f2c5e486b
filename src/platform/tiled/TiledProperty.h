// One custom property of a Tiled map, layer, tileset, tile or object.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace sd {

enum class TiledPropertyType { String, Int, Float, Bool, Color, File, Object };

struct TiledProperty {
  std::string name;
  TiledPropertyType type = TiledPropertyType::String;
  // string/file/color: text; int/object: integer; float: number; bool: boolean. Color text is
  // Tiled's "#aarrggbb" (or "#rrggbb"); file paths are resolved against the asset folder.
  nlohmann::json value;
};

}  // namespace sd
