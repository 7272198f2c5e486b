// The platformer's camera follower: frames the character through a focus area it pushes around,
// looks ahead in the direction of travel and below a falling character, smooths the vertical
// motion, keeps the view inside the level's limits, zooms for zoom zones and, when allowed, zooms
// in while the player is idle. Depends on: platform core/render/input,
// presentation/CameraFollowTarget, FocusArea.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/render/Camera.h"
#include "presentation/CameraFollowTarget.h"
#include "presentation/FocusArea.h"

namespace presentation {

class CameraFollow : public sd::Behaviour {
 public:
  static inline CameraFollow* Instance = nullptr;

  float limitLeft = -6, limitRight = 1000, limitDown = -3, limitUp = 1000;
  float verticalOffset = 0;
  float lookAheadDstX = 0;
  float lookSmoothTimeX = 0;
  float lookAheadDstY = 0;    // units the view looks below the focus while the character falls
  float lookSmoothTimeY = 0;  // smoothing time of the downward look-ahead
  float verticalSmoothTime = 0;
  sd::Vec2 focusAreaSize;
  sd::Vec2 _min, _max;  // current lower-left and upper-right limits
  bool isFollowing = false;
  FocusArea focusArea;
  float currentLookAheadX = 0, targetLookAheadX = 0, lookAheadDirX = 0;
  float smoothLookVelocityX = 0, smoothVelocityY = 0;
  float currentLookAheadY = 0, targetLookAheadY = 0, smoothLookVelocityY = 0;
  bool allowAutoZoomIn = false;
  float timeDelay = 3;
  float speed = 10;
  float minPercent = 80;
  float maxSize = 0, minSize = 0;
  float timeCounting = 0;
  float zoomSpeed = 1;
  bool isZooming = false;
  float ZoomSize = 0;
  sd::Ref<sd::Camera> camera;
  bool manualControl = false;  // the character calls DoFollowPlayer after it has moved

  // The character to frame; its component keeps the reference valid (null clears it).
  void SetTarget(CameraFollowTarget* target, sd::Component* owner);
  CameraFollowTarget* target() const { return owner_ ? target_ : nullptr; }
  void DoFollowPlayer();
  float CameraHalfWidth() const;
  void ZoomIn(float value);
  void ZoomOut();

  static void Describe(sd::TypeInfo<CameraFollow>& t);

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void UpdateLookAheadTarget();
  void UpdateLookAheadBelow(float dt);
  void UpdateZoom();
  float QuarterStepTowardLookAhead() const;

  CameraFollowTarget* target_ = nullptr;
  sd::Ref<sd::Component> owner_;
  bool areaBuilt_ = false;
};

}  // namespace presentation
