// A plain camera follower for scenes without the platformer's framing: eases toward a point one
// unit ahead of its target.
// Depends on: platform core.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace presentation {

class CameraController : public sd::Behaviour {
 public:
  sd::Ref<sd::Transform> target;  // the object named "Character" when unset at start
  float trackingSpeed = 2;

  static void Describe(sd::TypeInfo<CameraController>& t);

  void Start() override;
  void Update() override;
};

}  // namespace presentation
