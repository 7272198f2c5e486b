// A breathing zoom for menu cameras: the size eases from minSize to maxSize and back, for ever.
// Depends on: platform core, render (Camera).
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/render/Camera.h"

namespace presentation {

class CameraAutoZoomInOutUI : public sd::Behaviour {
 public:
  float speed = 1;
  float minSize = 4;
  float maxSize = 5;
  sd::Ref<sd::Camera> camera;  // its own

  static void Describe(sd::TypeInfo<CameraAutoZoomInOutUI>& t);

  void Start() override;

 private:
  sd::Routine Breathe();
};

}  // namespace presentation
