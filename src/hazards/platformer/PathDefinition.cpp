// The path marker.
#include "hazards/platformer/PathDefinition.h"

#include "platform/core/Reflection.h"

namespace hazards {

// Reads the positions afresh on each call, so children moved later need another call; no children
// gives an empty list.
std::vector<sd::Vec3> PathDefinition::Points() const {
  std::vector<sd::Vec3> points;
  for (const sd::Transform* child : transform().children()) points.push_back(child->position());
  return points;
}

}  // namespace hazards
