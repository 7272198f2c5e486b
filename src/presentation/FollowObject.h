// Keeps its object at a target's position plus an offset, per axis; the main camera when no
// target is set.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace presentation {

class FollowObject : public sd::Behaviour {
 public:
  sd::Ref<sd::Transform> target;
  sd::Vec2 offset{0, 0};
  bool followX = true;
  bool followY = true;

  static void Describe(sd::TypeInfo<FollowObject>& t);
  void Start() override;
  void Update() override;
};

}  // namespace presentation
