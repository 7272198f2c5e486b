// Creating, cloning, finding and destroying scene objects.
#include "platform/core/World.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

namespace sd {

namespace {

// Builds, copies, looks up and removes scene objects by way of the Engine and its scene list.
// Copying takes two passes inside one engine batch: CloneTree first creates the objects and
// components, parents before children, and notes each original with its copy in map. The component
// pairs it gathered then have their fields copied, with map there to turn references within the
// tree towards the copies. Components without a registered factory are left out with a warning,
// and the rest of the tree is still copied.
SceneObject& CloneTree(const SceneObject& src, Scene* scene, Transform* parent, CloneMap& map,
                       std::vector<std::pair<Component*, const Component*>>& pairs) {
  SceneObject& dst = Engine::Get().CreateObject(src.name, scene);
  dst.tag = src.tag;
  dst.layer = src.layer;
  dst.SetActive(src.activeSelf());
  if (parent) dst.transform().SetParent(parent, false);
  const Transform& st = src.transform();
  dst.transform().SetLocalPosition(st.localPosition());
  dst.transform().SetLocalEulerAngles(st.localEulerAngles());
  dst.transform().SetLocalScale(st.localScale());
  map[&src] = &dst;
  map[&st] = &dst.transform();
  for (const auto& c : src.components()) {
    if (dynamic_cast<const Transform*>(c.get())) continue;
    const TypeDesc* desc = c->typeDesc();
    if (!desc || !desc->create) {
      Log::Warning("SCENE: cannot copy unregistered component " + c->typeName() + " of \"" +
                   src.name + "\"");
      continue;
    }
    Component& copy = dst.AddComponent(desc->create());
    if (auto* b = dynamic_cast<const Behaviour*>(c.get()))
      static_cast<Behaviour&>(copy).SetEnabled(b->enabled());
    map[c.get()] = &copy;
    pairs.emplace_back(&copy, c.get());
  }
  for (Transform* child : st.children())
    CloneTree(child->gameObject(), scene, &dst.transform(), map, pairs);
  return dst;
}

}  // namespace

SceneObject& CreateObject(std::string name, Transform* parent) {
  Engine& e = Engine::Get();
  SceneObject& o = e.CreateObject(std::move(name), parent ? parent->gameObject().scene() : nullptr);
  // False keeps the local values of the new object, so it starts relative to its parent instead of
  // holding its old world place.
  if (parent) o.transform().SetParent(parent, false);
  return o;
}

SceneObject& Instantiate(const SceneObject& original, Transform* parent) {
  Engine& e = Engine::Get();
  Scene* scene = parent ? parent->gameObject().scene() : &e.scenes().EnsureActiveScene();
  CloneMap map;
  std::vector<std::pair<Component*, const Component*>> pairs;
  // Components get no calls while the batch is open, so none runs on a copy whose fields are still
  // unfilled.
  e.BeginBatch();
  SceneObject& copy = CloneTree(original, scene, parent, map, pairs);
  // Waits for the whole tree, since a field of the first object may refer to a component of the
  // last child, which must already be in map.
  for (auto& [dst, src] : pairs) TypeRegistry::CopyFields(*dst, *src, map);
  e.EndBatch();
  return copy;
}

SceneObject& Instantiate(const SceneObject& original, Vec3 position, Vec3 eulerAngles,
                         Transform* parent) {
  Engine& e = Engine::Get();
  Scene* scene = parent ? parent->gameObject().scene() : &e.scenes().EnsureActiveScene();
  CloneMap map;
  std::vector<std::pair<Component*, const Component*>> pairs;
  e.BeginBatch();
  SceneObject& copy = CloneTree(original, scene, parent, map, pairs);
  // These are world values, so they are set once the parent is linked. Under an unturned, unscaled
  // parent at (10, 0), position (12, 0) is stored as local (2, 0). Only the top object is placed;
  // its children keep their copied local values.
  copy.transform().SetPosition(position);
  copy.transform().SetEulerAngles(eulerAngles);
  for (auto& [dst, src] : pairs) TypeRegistry::CopyFields(*dst, *src, map);
  e.EndBatch();
  return copy;
}

// Null is ignored here and in the three calls below, so callers need no check of their own.
void Destroy(SceneObject* object, float delaySeconds) {
  if (object) Engine::Get().Destroy(*object, delaySeconds);
}
void Destroy(Component* component) {
  if (component) Engine::Get().Destroy(*component);
}
void DestroyImmediate(SceneObject* object) {
  if (object) Engine::Get().DestroyImmediate(*object);
}
void DontDestroyOnLoad(SceneObject* object) {
  if (object) Engine::Get().DontDestroyOnLoad(*object);
}

// Returns the first match in scene order, comparing object by object, so the cost grows with the
// number of loaded objects. One waiting to be destroyed is passed over even though it is still in
// its scene.
SceneObject* Find(std::string_view name) {
  for (Scene* scene : Engine::Get().scenes().AllScenes())
    for (const auto& o : scene->objects())
      if (o->activeInHierarchy() && !o->destroyPending() && o->name == name) return o.get();
  return nullptr;
}

SceneObject* FindWithTag(std::string_view tag) {
  for (Scene* scene : Engine::Get().scenes().AllScenes())
    for (const auto& o : scene->objects())
      if (o->activeInHierarchy() && !o->destroyPending() && o->tag == tag) return o.get();
  return nullptr;
}

// The list is in scene order and empty when nothing matches. Its pointers are borrowed from the
// scenes, so an entry must not be used after its object is gone.
std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) {
  std::vector<SceneObject*> out;
  for (Scene* scene : Engine::Get().scenes().AllScenes())
    for (const auto& o : scene->objects())
      if (o->activeInHierarchy() && !o->destroyPending() && o->tag == tag) out.push_back(o.get());
  return out;
}

}  // namespace sd
