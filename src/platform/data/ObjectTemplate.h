// An object template: an instantiable object tree read from a JSON file
// (assets/templates/…, or any resource path such as "LevelMap/Final Level/Level Map 1").
// The tree itself stays inside the data and tiled modules (TemplateTree.h); game code places
// copies and reads what it needs through this class.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace sd {

class SceneObject;
class Transform;
class Scene;

class ObjectTemplate {
 public:
  struct Tree;  // the object entry as read (TemplateTree.h, internal to data and tiled)

  ObjectTemplate(std::string path, std::string file, std::unique_ptr<Tree> tree);
  ~ObjectTemplate();

  const std::string& path() const { return path_; }
  const std::string& file() const { return file_; }
  // The rotation (Euler degrees) the root object is written with; zero when it has none.
  Vec3 rotation() const;
  const Tree& tree() const { return *tree_; }

 private:
  std::string path_;
  std::string file_;
  std::unique_ptr<Tree> tree_;
};

// Reads a template from its JSON file (found by resource path under the asset roots).
std::shared_ptr<ObjectTemplate> LoadJsonTemplate(const std::string& path, std::string& error);

// Creates a copy of the template now (Awake/OnEnable run before it returns). On bad data it logs
// one error line and returns null.
SceneObject* InstantiateTemplate(const ObjectTemplate& tmpl, Vec3 position, Vec3 eulerAngles = {},
                                 Transform* parent = nullptr);
SceneObject* InstantiateTemplate(const ObjectTemplate& tmpl, Transform* parent = nullptr);

}  // namespace sd
