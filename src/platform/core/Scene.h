// A loaded scene: its name and build index, and the scene objects it owns.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

namespace sd {

class Scene {
 public:
  Scene(std::string name, int buildIndex, std::string path)
      : name_(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  int buildIndex() const { return buildIndex_; }
  bool isLoaded() const { return loaded_; }

  // Objects without a parent, in creation order.
  std::vector<SceneObject*> GetRootObjects() const;
  const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
  size_t objectCount() const { return objects_.size(); }

 private:
  friend class Engine;
  friend class SceneManager;
  std::string name_;
  std::string path_;
  int buildIndex_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<SceneObject>> objects_;
};

}  // namespace sd
