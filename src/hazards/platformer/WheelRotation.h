// A wheel that turns as its object moves: clockwise while x or y grows, the other way while they
// shrink.
// Depends on: platform core.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace hazards {

class WheelRotation : public sd::Behaviour {
 public:
  float speed = 300;  // degrees per second
  sd::Vec2 lastPos;   // position in the previous frame

  void Start() override;
  void Update() override;

  static void Describe(sd::TypeInfo<WheelRotation>& t);
};

}  // namespace hazards
