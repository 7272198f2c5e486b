// The game-facing calls for creating, finding and destroying scene objects across every loaded
// scene.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace sd {

// A new empty object in the active scene (or under parent).
SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
// A copy of an existing object tree (fields copied, references inside the tree follow the copy).
SceneObject& Instantiate(const SceneObject& original, Vec3 position, Vec3 eulerAngles = {},
                         Transform* parent = nullptr);
SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr);

// Removes the object and its children at the end of the frame, or after delaySeconds (scaled).
void Destroy(SceneObject* object, float delaySeconds = 0);
void Destroy(Component* component);
void DestroyImmediate(SceneObject* object);
void DontDestroyOnLoad(SceneObject* object);

SceneObject* Find(std::string_view name);  // active objects only
SceneObject* FindWithTag(std::string_view tag);
std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  for (Scene* scene : Engine::Get().scenes().AllScenes())
    for (const auto& obj : scene->objects()) {
      if (!includeInactive && !obj->activeInHierarchy()) continue;
      if (obj->destroyPending()) continue;
      if (auto* t = obj->GetComponent<T>()) return t;
    }
  return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (Scene* scene : Engine::Get().scenes().AllScenes())
    for (const auto& obj : scene->objects()) {
      if (!includeInactive && !obj->activeInHierarchy()) continue;
      if (obj->destroyPending()) continue;
      obj->GetComponents<T>(out);
    }
  return out;
}

}  // namespace sd
