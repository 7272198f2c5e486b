// Camera shake: a linear fade of the rig noise's amplitude gain.
#include "presentation/CameraShake.h"

#include "platform/core/Reflection.h"

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"

namespace presentation {

void CameraShake::Describe(sd::TypeInfo<CameraShake>& t) {
  t.Field("cm", &CameraShake::cm)
      .Field("shakeTimeCounter", &CameraShake::shakeTimeCounter)
      .Field("startingIntensity", &CameraShake::startingIntensity)
      .Field("totalShakeTime", &CameraShake::totalShakeTime);
}

void CameraShake::Awake() {
  if (!cm) cm = GetComponent<sd::VirtualCamera>();
}

void CameraShake::ShakeCamera(float intensity, float time) {
  sd::CameraNoise* noise = Noise();
  if (!noise) {
    sd::Log::Warning("CameraShake: no virtual camera with a CameraNoise to shake; shake skipped");
    return;
  }
  // A shake without length would never fade and leave the view trembling for good.
  if (time <= 0) {
    noise->amplitudeGain = 0;
    shakeTimeCounter = 0;
    return;
  }
  noise->amplitudeGain = intensity;
  startingIntensity = intensity;
  totalShakeTime = time;
  shakeTimeCounter = time;
}

void CameraShake::Update() {
  if (shakeTimeCounter <= 0) return;
  shakeTimeCounter -= sd::Time::deltaTime();
  sd::CameraNoise* noise = Noise();
  if (!noise) return;
  // Lerp clamps, so the frame in which the counter runs out lands exactly on 0.
  noise->amplitudeGain =
      sd::mathf::Lerp(startingIntensity, 0, 1 - shakeTimeCounter / totalShakeTime);
}

sd::CameraNoise* CameraShake::Noise() const {
  return cm ? cm->GetComponent<sd::CameraNoise>() : nullptr;
}

}  // namespace presentation
