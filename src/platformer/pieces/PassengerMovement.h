// One push a moving platform gives one passenger in one frame.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace platformer {

struct PassengerMovement {
  sd::Transform* transform = nullptr;  // the passenger
  sd::Vec3 velocity;                   // displacement to apply this frame
  bool standingOnPlatform = false;     // the passenger counts as grounded after the push
  bool moveBeforePlatform = false;     // pushed before the platform moves (it is in the way)
};

}  // namespace platformer
