// An object template: an instantiable object tree read from a JSON file
// (assets/templates/…, or any resource path such as "LevelMap/Final Level/Level Map 1").
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Math.h"

namespace sd {

class SceneObject;
class Transform;
class Scene;

class ObjectTemplate {
 public:
  ObjectTemplate(std::string path, std::string file, nlohmann::json root)
      : path_(std::move(path)), file_(std::move(file)), root_(std::move(root)) {}

  const std::string& path() const { return path_; }
  const std::string& file() const { return file_; }
  const nlohmann::json& root() const { return root_; }

 private:
  std::string path_;
  std::string file_;
  nlohmann::json root_;
};

// Reads a template from its JSON file (found by resource path under the asset roots).
std::shared_ptr<ObjectTemplate> LoadJsonTemplate(const std::string& path, std::string& error);

// Creates a copy of the template now (Awake/OnEnable run before it returns). On bad data it logs
// one error line and returns null.
SceneObject* InstantiateTemplate(const ObjectTemplate& tmpl, Vec3 position, Vec3 eulerAngles = {},
                                 Transform* parent = nullptr);
SceneObject* InstantiateTemplate(const ObjectTemplate& tmpl, Transform* parent = nullptr);

}  // namespace sd
