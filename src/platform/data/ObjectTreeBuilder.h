// Builds scene objects from JSON object entries: names, tags, layers, transforms, components with
// their fields, children, nested templates with overrides, and references by id.
//
// Object entry:
//   {"id": "player", "name": "Player", "tag": "Player", "layer": "Player", "active": true,
//    "position": [x, y, z], "rotation": z | [x, y, z], "scale": s | [x, y, z],
//    "components": [{"type": "PlayerMovement", "enabled": true, "moveSpeed": 450, ...}],
//    "children": [ ...entries... ],
//    "template": "templates/coin",            (instantiate a template here; the keys above
//    "overrides": {"childId/Type": {...}}}     override its root, its components and its children)
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Reflection.h"

namespace sd {

class Scene;
class SceneObject;
class Transform;

class ObjectTreeBuilder {
 public:
  // Objects go into scene; errors name file, object path and field.
  ObjectTreeBuilder(Scene& scene, std::string file);

  // Builds one entry (and its subtree) under parent; null on error.
  SceneObject* Build(const nlohmann::json& entry, Transform* parent);
  // Resolves the references of this file's scope. Call once every entry is built.
  bool ResolveReferences();
  const std::string& error() const { return error_; }

 private:
  struct Scope {
    std::string file;
    std::unordered_map<std::string, SceneObject*> ids;
    LoadContext ctx;
  };
  SceneObject* BuildEntry(const nlohmann::json& entry, Transform* parent, Scope& scope,
                          const std::string& parentPath, int depth);
  SceneObject* BuildFromTemplate(const nlohmann::json& entry, Transform* parent, Scope& scope,
                                 const std::string& path, int depth);
  bool ApplyObjectKeys(const nlohmann::json& entry, SceneObject& obj, Scope& scope);
  bool ApplyComponents(const nlohmann::json& list, SceneObject& obj, Scope& scope,
                       bool mergeByType);
  bool ApplyFields(const nlohmann::json& fields, Component& c, const TypeDesc& desc, Scope& scope);
  bool ApplyOverrides(const nlohmann::json& overrides, Scope& inner, Scope& outer);
  bool BuildChildren(const nlohmann::json& entry, SceneObject& obj, Scope& scope,
                     const std::string& path, int depth);
  bool Resolve(Scope& scope);
  bool Fail(Scope& scope, const std::string& message);

  Scene& scene_;
  Scope root_;
  std::vector<std::string> templateStack_;
  std::string error_;
};

}  // namespace sd
