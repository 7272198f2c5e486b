// Private to the physics module: the simulation asserts on non-finite numbers, so nothing that is
// not a finite number reaches it. A body that cannot be placed is logged and switched off; the game
// goes on.
#pragma once

#include <box2d/box2d.h>

#include <string_view>

#include "platform/core/Math.h"

namespace sd {
class Transform;
}

namespace sd::physics_detail {

struct BodyRecord;

inline bool Finite(float v) {
  return b2IsValid(v);
}
inline bool Finite(b2Vec2 v) {
  return v.IsValid();
}
inline bool Finite(Vec2 v) {
  return b2IsValid(v.x) && b2IsValid(v.y);
}

// Makes a body definition safe to create: a place that is not finite gives a body switched off at
// the origin; non-finite speeds become 0, drags below 0 or not finite become 0.
void MakeFinite(b2BodyDef& def, const Transform& transform);
// Logs why and takes the body out of the simulation, back at a finite place and at rest.
void SwitchOff(BodyRecord& record, std::string_view why);
// False, with the warning "PHYSICS: \"<object>\" ignores a <what>", for a value that must not
// reach the simulation.
bool Accept(bool finite, const Transform& transform, std::string_view what);

}  // namespace sd::physics_detail
