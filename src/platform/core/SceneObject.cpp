// Scene object: components, the active switch and messages by name.
#include "platform/core/SceneObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"

namespace sd {

SceneObject::SceneObject(std::string objectName) : name(std::move(objectName)) {
  // The transform is created first and stays at index 0. components_ owns it, and transform_ is a
  // plain shortcut to it.
  auto t = std::make_unique<Transform>();
  t->owner_ = this;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

SceneObject::~SceneObject() {
  // Components go before the object; the transform (first) last.
  while (components_.size() > 1) components_.pop_back();
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  components_.push_back(std::move(component));
  // The component is owned and listed before the engine sees it. Without an engine it is merely
  // stored.
  if (auto* e = Engine::TryGet()) e->RefreshComponent(c);
  return c;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Transform* parent = transform_->parent();
  // An object without a parent is treated as if its parent were active.
  UpdateActiveInHierarchy(parent ? parent->gameObject().activeInHierarchy() : true);
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // If the combined state is unchanged, nothing below can change either, so the walk stops.
  // Switching on a child of an inactive parent ends here, with just activeSelf_ altered.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  auto* engine = Engine::TryGet();
  // Index loop: an OnEnable/OnDisable may add components.
  for (size_t i = 0; i < components_.size(); ++i)
    if (engine) engine->RefreshComponent(*components_[i]);
  // Walks a copy of the child list, since callbacks may attach or detach children.
  for (Transform* child : std::vector<Transform*>(transform_->children()))
    child->gameObject().UpdateActiveInHierarchy(now);
}

int SceneObject::SendMessage(std::string_view operation, const Value& argument) {
  int receivers = 0;
  for (size_t i = 0; i < components_.size(); ++i)
    if (TypeRegistry::Invoke(*components_[i], operation, argument)) ++receivers;
  return receivers;
}

}  // namespace sd
