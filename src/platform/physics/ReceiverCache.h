// Private to the physics module: the behaviours of one object that contact calls go to, kept
// between steps and checked against the object's component list (by handle, so a component
// destroyed and replaced at the same address is noticed) instead of searched for every contact.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"

namespace sd::physics_detail {

class ReceiverCache {
 public:
  // The object's behaviours (enabled or not: the switch is read at call time).
  const std::vector<Ref<Behaviour>>& For(const SceneObject& object) {
    if (!Valid(object)) Rebuild(object);
    return behaviours_;
  }

 private:
  bool Valid(const SceneObject& object) const {
    const auto& cs = object.components();
    if (cs.size() != ids_.size()) return false;
    for (size_t i = 0; i < cs.size(); ++i)
      if (ids_[i].first != cs[i]->handleSlot() || ids_[i].second != cs[i]->handleGeneration())
        return false;
    return true;
  }
  void Rebuild(const SceneObject& object) {
    ids_.clear();
    behaviours_.clear();
    for (const auto& c : object.components()) {
      ids_.emplace_back(c->handleSlot(), c->handleGeneration());
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours_.emplace_back(b);
    }
  }

  std::vector<std::pair<uint32_t, uint32_t>> ids_;
  std::vector<Ref<Behaviour>> behaviours_;
};

}  // namespace sd::physics_detail
