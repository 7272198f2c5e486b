// Camera shake for the runner's boss fights: kicks the noise of a virtual camera of the rig to a
// given amplitude gain and fades it linearly back to still over the given time.
// Depends on: platform core, camerarig (VirtualCamera with a CameraNoise on its object).
#pragma once

#include "platform/camerarig/CameraNoise.h"
#include "platform/camerarig/VirtualCamera.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace presentation {

class CameraShake : public sd::Behaviour {
 public:
  sd::Ref<sd::VirtualCamera> cm;  // whose noise shakes; the one on this object when unset
  float shakeTimeCounter = 0;     // scaled seconds of the current shake still to run
  float startingIntensity = 0;    // amplitude gain the current shake started at
  float totalShakeTime = 0;       // length of the current shake, scaled seconds

  // Sets the noise gain to `intensity` now; it reaches exactly 0 once `time` seconds have passed.
  void ShakeCamera(float intensity, float time);

  static void Describe(sd::TypeInfo<CameraShake>& t);

  void Awake() override;
  void Update() override;

 private:
  sd::CameraNoise* Noise() const;
};

}  // namespace presentation
