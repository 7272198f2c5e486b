// An area in which the platformer camera zooms to a given size while the character is inside.
// Depends on: presentation/CameraFollow.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace presentation {

class ZoomZone : public sd::Behaviour {
 public:
  float orthographicSize = 2.5f;
  bool isZooming = false;

  static void Describe(sd::TypeInfo<ZoomZone>& t);

  void OnTriggerStay(sd::Collider& other) override;
  void OnTriggerExit(sd::Collider& other) override;
};

}  // namespace presentation
