// Private to the physics module: conversions between engine and simulation types.
#pragma once

#include <box2d/box2d.h>

#include "platform/core/Math.h"

namespace sd::physics_detail {

inline b2Vec2 ToB2(Vec2 v) {
  return {v.x, v.y};
}
inline Vec2 FromB2(b2Vec2 v) {
  return {v.x, v.y};
}

}  // namespace sd::physics_detail
