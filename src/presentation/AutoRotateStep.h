// Turns a target by a fixed angle in a quick sweep, rests, and turns again (a ratchet, a clock).
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace presentation {

class AutoRotateStep : public sd::Behaviour {
 public:
  float delayOnStart = 0;
  float rate = 1;        // rest between steps, seconds
  float angleStep = 45;  // degrees per step
  sd::Ref<sd::Transform> target;
  float speedRotate = 10;  // sweeps per second

  static void Describe(sd::TypeInfo<AutoRotateStep>& t);
  void Start() override;

 private:
  sd::Routine Turn();
};

}  // namespace presentation
