// Something whose colour a fade can drive: a getter and a setter, and optionally the object that
// owns the colour, so that a fade ends quietly when its target is destroyed.
#pragma once

#include <functional>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace sd {

struct ColorTarget {
  std::function<Color()> get;
  std::function<void(Color)> set;
  Ref<Object> owner;      // null: the target lives as long as the fade
  bool hasOwner = false;  // an owner was given (and may since have been destroyed)

  bool alive() const { return get && set && (!hasOwner || owner); }
};

}  // namespace sd
