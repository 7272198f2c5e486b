// Moves its object each frame straight toward the character (the object tagged "Player") by
// speed x frame time. Several copies on one object add up.
// Depends on: platform core.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace presentation {

class Star : public sd::Behaviour {
 public:
  float speed = 2;

  static void Describe(sd::TypeInfo<Star>& t);

  void Update() override;
};

}  // namespace presentation
