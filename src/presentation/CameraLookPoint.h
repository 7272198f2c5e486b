// A one-shot cut-scene: when the character first enters it, the character freezes, the controls
// go, the camera pans to a point of interest and back, and the level limits, a walk to a mark, a
// gate and the music may change; then control comes back.
// Depends on: platform core/audio, presentation CameraFollow, CameraFollowTarget, CutsceneHost.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace presentation {

class CameraFollow;
class CameraFollowTarget;

class CameraLookPoint : public sd::Behaviour {
 public:
  bool setCameraLimitMin = true;
  bool setCameraLimitMax = true;
  bool movePlayerToPoint = true;
  bool activeGate = true;
  bool changeGameMusic = true;
  std::shared_ptr<sd::AudioClip> soundShowUp;
  float cameraMoveToSpeed = 1;
  float cameraMoveBackSpeed = 2;
  sd::Ref<sd::Transform> targetCameraLook;
  sd::Ref<sd::Transform> limitMinPos, limitMaxPos;
  float movePlayerSpeed = 1.5f;
  sd::Ref<sd::Transform> movePlayerToPointPos;
  float delayGate = 1;
  sd::Ref<sd::SceneObject> theGate;
  std::shared_ptr<sd::AudioClip> newMusic;
  sd::Ref<CameraFollow> mainCamera;
  sd::Vec3 mainCameraStartPoint;
  bool isWorked = false;

  static void Describe(sd::TypeInfo<CameraLookPoint>& t);

  void Start() override;
  void OnTriggerEnter(sd::Collider& other) override;

 private:
  sd::Routine Look(CameraFollowTarget* character, sd::Ref<sd::Component> characterOwner);
};

}  // namespace presentation
