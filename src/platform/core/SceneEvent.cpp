// Scene events: data-wired listeners stay, code listeners can be removed.
#include "platform/core/SceneEvent.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

namespace sd {

SceneEvent::ListenerId SceneEvent::AddListener(std::function<void()> listener) {
  runtime_.push_back({nextId_, std::move(listener)});
  // Returns the id just stored, then advances; the first listener gets 1, and removed ids are not
  // handed out again.
  return nextId_++;
}

void SceneEvent::RemoveListener(ListenerId id) {
  runtime_.erase(std::remove_if(runtime_.begin(), runtime_.end(),
                                [id](const RuntimeListener& l) { return l.id == id; }),
                 runtime_.end());
}

void SceneEvent::RemoveAllListeners() {
  runtime_.clear();
}

void SceneEvent::AddPersistentListener(PersistentListener listener) {
  persistent_.push_back(std::move(listener));
}

void SceneEvent::SetPersistentTarget(size_t index, Object* target) {
  if (index < persistent_.size()) persistent_[index].target = target;
}

void SceneEvent::CopyPersistentFrom(const SceneEvent& src,
                                    const std::unordered_map<const Object*, Object*>& map) {
  persistent_ = src.persistent_;
  for (auto& l : persistent_) {
    // Targets inside the cloned tree are swapped for their copies. A target missing from the map
    // lies outside the tree, so the clone keeps pointing at the same object as the source.
    auto it = map.find(l.target.get());
    if (it != map.end()) l.target = it->second;
  }
}

void SceneEvent::Invoke() {
  // Copies: a listener may add or remove listeners while the event runs.
  auto persistent = persistent_;
  for (const auto& l : persistent) {
    Object* target = l.target.get();
    // A listener whose target is gone is skipped without a warning.
    if (!target) continue;
    if (auto* c = dynamic_cast<Component*>(target)) {
      if (!TypeRegistry::Invoke(*c, l.operation, l.argument))
        Log::Warning("EVENT: " + c->typeName() + " has no operation \"" + l.operation + "\"");
    } else if (auto* o = dynamic_cast<SceneObject*>(target)) {
      // The receiver count is ignored, so unlike a component target, an object where nothing
      // answers logs no warning.
      o->SendMessage(l.operation, l.argument);
    }
  }
  // This copy is taken after the data-wired calls, so code listeners those calls add or remove
  // already count in this round. Later changes take effect from the next Invoke.
  auto runtime = runtime_;
  for (const auto& l : runtime)
    if (l.call) l.call();
}

}  // namespace sd
