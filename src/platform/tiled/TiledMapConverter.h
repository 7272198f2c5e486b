// Turns a parsed Tiled map into one object entry of the scene-file format, so that the object
// tree builder makes the engine objects. The map's bottom-left corner is at the entry's origin,
// y up; 1 world unit = "pixelsPerUnit" map pixels (a map property; default: the tile width).
//
//   map          -> {"name": <file stem>, "children": [one entry per layer]}
//   tile layer   -> TileMap + TiledTileCells per tileset used (children when several), and
//                   ChainCollider loops around the solid cells and the tiles whose one
//                   collision shape is a polygon inside the cell (slopes), merged
//                   (BoxCollider/ChainCollider/EdgeCollider for other collision shapes)
//   object layer -> an object whose children are the layer's objects
//   group        -> an object whose children are its layers
//   object       -> {"template": <class or type>, "id": "object<id>", "name", "position",
//                    "rotation", "components": [property overrides]}; without a class, an
//                    empty marker object
// Properties: "tag" and "layer" set the object's tag and physics layer; "Type.field" sets that
// field of the object's Type component (adding one if it has none); any other name sets the
// field of that name on the first component (in build order) that has it. On tile layers a
// value goes to every tile map or collider of the layer that has the field; tile layers with
// the bool property "colliders" false get no colliders.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/tiled/ShapeOutline.h"
#include "platform/tiled/TiledMap.h"

namespace sd {

class TiledMapConverter {
 public:
  // The component types an object made from the template gets, in build order; false with a
  // sentence in error when the template cannot be read.
  using TemplateComponents = std::function<bool(
      const std::string& templatePath, std::vector<std::string>& types, std::string& error)>;

  TiledMapConverter(const TiledMap& map, TemplateComponents templateComponents)
      : map_(map), templateComponents_(std::move(templateComponents)) {}

  // The entry, or nullopt with "<map file>: <what is wrong>" in error.
  std::optional<nlohmann::json> Convert(std::string& error);

 private:
  using Json = nlohmann::json;
  struct CellGroup;

  bool ReadScale();
  void CollectObjectIds(const std::vector<TiledLayer>& layers);
  bool ConvertLayers(const std::vector<TiledLayer>& layers, Json& children);
  bool ConvertLayer(const TiledLayer& layer, Json& entry);
  bool ConvertTileLayer(const TiledLayer& layer, Json& entry);
  static void AddCell(std::vector<CellGroup>& groups, const TiledTileset& ts, int local, int x,
                      int y, int flags);
  void AddOutlines(const TiledLayer& layer, const std::vector<bool>& solid,
                   std::vector<ShapeOutline::Loop>& pieces, Json& components) const;
  bool AddGroundPiece(const TiledTile& tile, const TiledGid& gid, int column, int row,
                      std::vector<ShapeOutline::Loop>& pieces) const;
  bool AddTileComponents(const TiledLayer& layer, std::vector<CellGroup>& groups, Json& entry);
  bool AddTileShapes(const TiledTile& tile, const TiledGid& gid, int column, int row,
                     Json& components);
  bool ConvertObject(const TiledObject& obj, Json& entry);
  bool ApplyProperties(const TiledProperties& props, const std::vector<std::string>& types,
                       Json& entry, const std::string& owner, bool tileLayer);
  bool FieldOf(const std::string& name, const std::vector<std::string>& types,
               const std::string& owner, std::string& type, std::string& field);
  static void SetOnTileLayer(Json& entry, const std::string& type, const std::string& field,
                             const Json& value);
  static int SetOnEach(Json& entry, const std::string& type, const std::string& field,
                       const Json& value, bool intoChildren);
  bool PropertyValue(const TiledProperty& p, Json& out, bool& skip);
  std::vector<std::string> ComponentTypes(const Json& entry) const;
  Json WorldPoint(float px, float py) const;  // map pixels (y down) to entry coordinates
  bool Fail(const std::string& message);

  const TiledMap& map_;
  TemplateComponents templateComponents_;
  float unit_ = 1;  // world units per map pixel
  std::unordered_set<int> objectIds_;
  std::string context_;
  std::string error_;
};

}  // namespace sd
