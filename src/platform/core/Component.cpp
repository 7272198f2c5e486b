// Component basics: owner access, type name, live-state refresh.
#include "platform/core/Component.h"

#include <typeindex>

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

namespace sd {

// Answers a component's questions from its owner and its registered type. The owner is read
// unchecked, so transform, name and CompareTag need a component that is already attached.
Transform& Component::transform() const {
  return owner_->transform();
}
const std::string& Component::name() const {
  return owner_->name;
}
bool Component::CompareTag(std::string_view tag) const {
  return owner_->CompareTag(tag);
}

const TypeDesc* Component::typeDesc() const {
  // Only a successful lookup is kept; after a miss type_ stays null and the next call searches
  // again.
  if (!type_) type_ = TypeRegistry::Instance().Find(std::type_index(typeid(*this)));
  return type_;
}

std::string Component::typeName() const {
  const TypeDesc* d = typeDesc();
  return d ? d->name : std::string(typeid(*this).name());
}

void Component::RefreshLive() {
  if (auto* e = Engine::TryGet()) e->RefreshComponent(*this);
}

}  // namespace sd
