// A layer that drifts with the main camera by a small share of its travel (speed 1: 1 %).
// Depends on: platform core, render (Camera).
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace presentation {

class FollowPlayerOffset : public sd::Behaviour {
 public:
  float speed = 1;
  sd::Vec3 originalCamera, originalThis, newPos;

  static void Describe(sd::TypeInfo<FollowPlayerOffset>& t);

  void Start() override;
  void Update() override;
};

}  // namespace presentation
