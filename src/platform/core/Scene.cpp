// Scene object ownership.
#include "platform/core/Scene.h"

#include "platform/core/SceneObject.h"

namespace sd {

Scene::~Scene() {
  // Children reference their parents' transforms; delete leaves first by clearing in reverse.
  while (!objects_.empty()) objects_.pop_back();
}

std::vector<SceneObject*> Scene::GetRootObjects() const {
  std::vector<SceneObject*> roots;
  for (const auto& o : objects_)
    if (!o->transform().parent()) roots.push_back(o.get());
  return roots;
}

}  // namespace sd
