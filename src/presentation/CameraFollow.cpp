// The platformer camera follower.
#include "presentation/CameraFollow.h"

#include "platform/core/Reflection.h"

#include <algorithm>

#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace presentation {

namespace {

// +1 for zero and above.
float Sign(float v) {
  // Zero counts as positive, so callers that must tell "no movement" from "right" test for zero
  // first.
  return v >= 0 ? 1.0f : -1.0f;
}

// Lower bound wins when the range is empty (a level narrower than the view).
float ClampLowWins(float v, float low, float high) {
  // The order of the calls decides: v = 4, low = 5, high = 3 gives min 3, then max 5. std::clamp
  // is undefined when low exceeds high.
  return std::max(low, std::min(v, high));
}

}  // namespace

void CameraFollow::Describe(sd::TypeInfo<CameraFollow>& t) {
  t.Field("limitLeft", &CameraFollow::limitLeft)
      .Field("limitRight", &CameraFollow::limitRight)
      .Field("limitDown", &CameraFollow::limitDown)
      .Field("limitUp", &CameraFollow::limitUp)
      .Field("verticalOffset", &CameraFollow::verticalOffset)
      .Field("lookAheadDstX", &CameraFollow::lookAheadDstX)
      .Field("lookSmoothTimeX", &CameraFollow::lookSmoothTimeX)
      .Field("lookAheadDstY", &CameraFollow::lookAheadDstY)
      .Field("lookSmoothTimeY", &CameraFollow::lookSmoothTimeY)
      .Field("verticalSmoothTime", &CameraFollow::verticalSmoothTime)
      .Field("focusAreaSize", &CameraFollow::focusAreaSize)
      .Field("allowAutoZoomIn", &CameraFollow::allowAutoZoomIn)
      .Field("timeDelay", &CameraFollow::timeDelay)
      .Field("speed", &CameraFollow::speed)
      .Field("minPercent", &CameraFollow::minPercent)
      .Field("zoomSpeed", &CameraFollow::zoomSpeed)
      .Field("camera", &CameraFollow::camera)
      .Field("manualControl", &CameraFollow::manualControl)
      .Method("DoFollowPlayer", &CameraFollow::DoFollowPlayer)
      .Method("ZoomIn", &CameraFollow::ZoomIn)
      .Method("ZoomOut", &CameraFollow::ZoomOut);
}

// DoFollowPlayer clamps to _min and _max, not to the limit fields, so a limit changed during play
// must go into those two. Start copies the fields again and overwrites whatever was put there
// before it.
void CameraFollow::Awake() {
  Instance = this;
  _min = {limitLeft, limitDown};
  _max = {limitRight, limitUp};
}

void CameraFollow::OnDestroy() {
  // A newer follower may have registered itself already; its entry must survive this one's end.
  if (Instance == this) Instance = nullptr;
}

void CameraFollow::Start() {
  if (!camera) camera = GetComponent<sd::Camera>();
  // The size the camera has at start becomes the resting size. With size 5 and minPercent 80, the
  // idle zoom goes down to 4.
  maxSize = camera ? camera->orthographicSize : 5;
  minSize = maxSize * minPercent / 100;
  // A target handed over before Start has no area yet, because SetTarget builds one only after the
  // start.
  if (CameraFollowTarget* t = target()) {
    focusArea = FocusArea(t->FollowBounds(), focusAreaSize);
    areaBuilt_ = true;
  }
  _min = {limitLeft, limitDown};
  _max = {limitRight, limitUp};
  isFollowing = true;
}

void CameraFollow::SetTarget(CameraFollowTarget* target, sd::Component* owner) {
  target_ = target;
  owner_ = owner;
  // The area is rebuilt around the new character, so it does not have to be pushed across from the
  // old one.
  if (target && started()) {
    focusArea = FocusArea(target->FollowBounds(), focusAreaSize);
    areaBuilt_ = true;
  }
}

void CameraFollow::Update() {
  CameraFollowTarget* t = target();
  // Outside play the idle time stands still; it is not reset.
  if (!t || !t->LevelPlaying()) return;
  timeCounting += sd::Time::deltaTime();
  if (sd::Input::anyKey() || t->HasInput()) timeCounting = 0;
}

void CameraFollow::LateUpdate() {
  if (!manualControl) DoFollowPlayer();
}

float CameraFollow::CameraHalfWidth() const {
  const float size = camera ? camera->orthographicSize : 5;
  // The orthographic size is half the view's height: size 5 on a 1920 x 1080 screen gives a half
  // width of about 8.89.
  return size * static_cast<float>(sd::Screen::width()) / static_cast<float>(sd::Screen::height());
}

void CameraFollow::ZoomIn(float value) {
  // Takes precedence over the idle zoom and holds until ZoomOut, after which UpdateZoom eases back
  // to the resting or idle size.
  isZooming = true;
  ZoomSize = value;
}

void CameraFollow::ZoomOut() {
  isZooming = false;
}

float CameraFollow::QuarterStepTowardLookAhead() const {
  // With lookAheadDstX 4 and direction +1, a current value of 0 gives 1 and a value of 2 gives
  // 2.5. Repeated calls start from the new current value, so the target creeps on towards the full
  // distance.
  return currentLookAheadX + (lookAheadDirX * lookAheadDstX - currentLookAheadX) / 4;
}

void CameraFollow::UpdateLookAheadTarget() {
  // Needs a target, which DoFollowPlayer has checked, and the shift left by this frame's
  // focusArea.Update.
  const CameraFollowTarget& t = *target();
  const float shiftX = focusArea.velocity.x;
  if (shiftX != 0) {
    lookAheadDirX = Sign(shiftX);
    const float inputX = t.ControllerInputX();
    // The full distance is used only when the input points the way the area moved. Without the
    // zero test, no input would count as pushing right.
    if (inputX != 0 && Sign(inputX) == Sign(shiftX))
      targetLookAheadX = lookAheadDirX * lookAheadDstX;
    else
      targetLookAheadX = QuarterStepTowardLookAhead();
    return;
  }
  // The area is at rest: a look-ahead on the side the character faces grows on, otherwise the last
  // target stays. A look-ahead of 0 counts as the right side.
  const bool alongFacing = (t.FacingRight() && Sign(currentLookAheadX) > 0) ||
                           (!t.FacingRight() && Sign(currentLookAheadX) < 0);
  if (alongFacing) targetLookAheadX = QuarterStepTowardLookAhead();
}

// While the character falls it pushes the area down every frame: the view then eases ahead of it
// by lookAheadDstY, so that the ground it will land on comes into view before it gets there; it
// eases back once the area stops going down.
void CameraFollow::UpdateLookAheadBelow(float dt) {
  targetLookAheadY = focusArea.velocity.y < 0 ? -lookAheadDstY : 0;
  currentLookAheadY = sd::mathf::SmoothDamp(currentLookAheadY, targetLookAheadY,
                                            smoothLookVelocityY, lookSmoothTimeY, dt);
}

void CameraFollow::UpdateZoom() {
  if (!camera) return;
  const float dt = sd::Time::deltaTime();
  float& size = camera->orthographicSize;
  // A requested zoom comes first, then the idle zoom, then the return to maxSize at three times
  // the idle speed. Each step covers a share of the remaining distance: speed 10 and a frame of
  // 0.02 s give 0.2, or 0.6 on the return.
  if (isZooming)
    size = sd::mathf::Lerp(size, ZoomSize, zoomSpeed * dt);
  else if (timeCounting >= timeDelay && allowAutoZoomIn)
    size = sd::mathf::Lerp(size, minSize, speed * dt);
  else
    size = sd::mathf::Lerp(size, maxSize, speed * dt * 3);
}

void CameraFollow::DoFollowPlayer() {
  CameraFollowTarget* t = target();
  if (!isFollowing || !t) return;
  // Updating a default area would drag it from the origin to the character and report that jump as
  // velocity.
  if (!areaBuilt_) {
    focusArea = FocusArea(t->FollowBounds(), focusAreaSize);
    areaBuilt_ = true;
  }
  focusArea.Update(t->FollowBounds());
  const sd::Vec2 focus = focusArea.centre + sd::Vec2{0, verticalOffset};
  UpdateLookAheadTarget();
  // Runs before the clamp below, so that the limits are applied with this frame's view size.
  UpdateZoom();
  const float dt = sd::Time::deltaTime();
  currentLookAheadX = sd::mathf::SmoothDamp(currentLookAheadX, targetLookAheadX,
                                            smoothLookVelocityX, lookSmoothTimeX, dt);
  UpdateLookAheadBelow(dt);
  sd::Transform& view = transform();
  // Vertically the view's own position is smoothed, starting from last frame's clamped value;
  // horizontally only the look-ahead is, and the focus is followed directly.
  float y = sd::mathf::SmoothDamp(view.position().y, focus.y + currentLookAheadY, smoothVelocityY,
                                  verticalSmoothTime, dt);
  float x = focus.x + currentLookAheadX;
  const float halfWidth = CameraHalfWidth();
  const float size = camera ? camera->orthographicSize : 5;
  // The limits bound the view's edges, not its centre: limitLeft -6 with a half width of 8.89
  // keeps x at 2.89 or more.
  x = ClampLowWins(x, _min.x + halfWidth, _max.x - halfWidth);
  y = ClampLowWins(y, _min.y + size, _max.y - size);
  view.SetPosition({x, y, -10});
}

}  // namespace presentation
