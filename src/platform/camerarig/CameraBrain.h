// Drives the main camera from the virtual cameras. Sits on the camera's object; after the frame's
// updates it shows the live virtual camera with the highest priority: moves it toward its target,
// adds its noise, keeps the view inside its confiner and writes position and orthographic size
// to the camera. With no live virtual camera it leaves the camera alone, so plain followers work.
#pragma once

#include "platform/camerarig/VirtualCamera.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfoFwd.h"

namespace sd {

class Camera;

class CameraBrain : public Behaviour {
 public:
  float blendTime = 0;  // seconds of the eased move from one virtual camera to the next; 0 = cut
  bool ignoreTimeScale = false;  // follow, noise and blends on unscaled time

  // The virtual camera shown this frame, or null.
  VirtualCamera* liveCamera() const { return shown_.get(); }
  bool blending() const { return blendElapsed_ < blendTime && blendFrom_.valid; }

  void LateUpdate() override;

  static void Describe(TypeInfo<CameraBrain>& t);

 private:
  struct Pose {
    Vec2 position;
    float size = 5;
    bool valid = false;
  };
  void TakeOver(VirtualCamera& next);
  Pose PoseOf(VirtualCamera& vcam, const Camera& camera, float dt);
  Pose Blend(Pose target, float dt);
  void Write(Camera& camera, Pose pose);

  Ref<VirtualCamera> shown_;
  Pose written_;    // what the camera was given last
  Pose blendFrom_;  // where the running blend started
  float blendElapsed_ = 0;
  bool warnedNoCamera_ = false;
};

}  // namespace sd
