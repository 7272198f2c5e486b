// Spins its object in the screen plane at a steady rate.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace presentation {

class AutoRotate : public sd::Behaviour {
 public:
  float speed = 100;  // degrees per second

  static void Describe(sd::TypeInfo<AutoRotate>& t);
  void Update() override;
};

}  // namespace presentation
