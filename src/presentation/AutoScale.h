// Pulses an object's size between two scales, growing and shrinking at their own speeds.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace presentation {

class AutoScale : public sd::Behaviour {
 public:
  sd::Vec3 scaleA{1, 1, 1};
  sd::Vec3 scaleB{1.2f, 1.2f, 1.2f};
  float speedAB = 1;              // per second, A to B
  float speedBA = 2;              // per second, B to A
  sd::Ref<sd::Transform> target;  // own object when unset

  float percent = 0;
  bool isAB = true;

  static void Describe(sd::TypeInfo<AutoScale>& t);
  void Start() override;
  void Update() override;

 private:
  sd::Transform* scaled_ = nullptr;
};

}  // namespace presentation
