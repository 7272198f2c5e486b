// Marks an object whose children are the points of a path, in child order.
// Depends on: platform core.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace hazards {

class PathDefinition : public sd::Behaviour {
 public:
  // The world positions of the children, in their order.
  std::vector<sd::Vec3> Points() const;

  static void Describe(sd::TypeInfo<PathDefinition>&) {}
};

}  // namespace hazards
