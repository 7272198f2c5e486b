// A component: one piece of behaviour or data owned by one scene object.
// Engine components (bodies, colliders, renderers) and the game's behaviours derive from it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

namespace sd {

class SceneObject;
class Transform;
struct TypeDesc;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  SceneObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;
  bool CompareTag(std::string_view tag) const;

  // Whether the component itself is switched on (behaviours and colliders can be switched off).
  virtual bool enabledSelf() const { return true; }
  // Switched on and its object active in the hierarchy: the component takes part in the frame.
  bool isActiveAndEnabled() const { return live_; }

  // Defined in SceneObject.h.
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // The registered description of this component's class (fields, operations), or null.
  const TypeDesc* typeDesc() const;
  // Class name as scene data names it ("PlayerHealth", "Old.MenuManager").
  std::string typeName() const;

  // Engine calls. Game classes override what they need.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 protected:
  // Behaviours call this when their own switch changes.
  void RefreshLive();

 private:
  friend class SceneObject;
  friend class Engine;
  SceneObject* owner_ = nullptr;
  mutable const TypeDesc* type_ = nullptr;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable sent and OnDisable not since
  bool destroying_ = false;
};

}  // namespace sd
