// An event without arguments. Listeners wired in scene data (an operation by name on a target
// component or object) stay; listeners added in code are removed by RemoveAllListeners.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Value.h"

namespace sd {

class Component;
class SceneObject;

struct PersistentListener {
  Ref<Object> target;  // a component, or a scene object (then every component is asked)
  std::string operation;
  Value argument;
};

class SceneEvent {
 public:
  using ListenerId = int;
  ListenerId AddListener(std::function<void()> listener);
  void RemoveListener(ListenerId id);
  // Removes the listeners added in code; those wired in data stay.
  void RemoveAllListeners();
  void AddPersistentListener(PersistentListener listener);
  void ClearPersistentListeners() { persistent_.clear(); }
  // For clones: data-wired listeners, with targets inside the cloned tree following the copy.
  void CopyPersistentFrom(const SceneEvent& src,
                          const std::unordered_map<const Object*, Object*>& map);
  void SetPersistentTarget(size_t index, Object* target);
  size_t persistentListenerCount() const { return persistent_.size(); }
  size_t listenerCount() const { return runtime_.size(); }

  // Calls the data-wired listeners, then those added in code, in the order they were added.
  void Invoke();

 private:
  struct RuntimeListener {
    ListenerId id;
    std::function<void()> call;
  };
  std::vector<PersistentListener> persistent_;
  std::vector<RuntimeListener> runtime_;
  ListenerId nextId_ = 1;
};

}  // namespace sd
