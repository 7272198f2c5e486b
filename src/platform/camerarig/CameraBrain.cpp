// Camera brain: the per-frame pick, the camera pipeline (follow, noise, confiner) and blends.
#include "platform/camerarig/CameraBrain.h"

#include "platform/core/Reflection.h"

#include "platform/camerarig/CameraConfiner.h"
#include "platform/camerarig/CameraNoise.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace sd {

// Once per frame, picks the virtual camera to show, works out its pose and writes that to the real
// camera. A change of pick goes through TakeOver first, because it saves the last written pose as
// the blend's start and snaps the new camera before PoseOf steps it. PoseOf applies follow, noise
// and confiner, Blend eases toward the result, and Write records what was shown for the next
// takeover.
void CameraBrain::LateUpdate() {
  Camera* camera = GetComponent<Camera>();
  if (!camera) {
    if (!warnedNoCamera_)
      Log::Warning("CAMERARIG: CameraBrain on \"" + gameObject().name +
                   "\" has no Camera on its object; it does nothing");
    warnedNoCamera_ = true;
    return;
  }
  VirtualCamera* next = VirtualCamera::Highest();
  if (!next) {
    // Forgetting the shown camera makes the next pick a takeover without a blend source, so it
    // cuts.
    shown_ = nullptr;
    return;
  }
  float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
  if (next != shown_.get()) TakeOver(*next);
  Write(*camera, Blend(PoseOf(*next, *camera, dt), dt));
}

void CameraBrain::TakeOver(VirtualCamera& next) {
  // Blend only from another virtual camera's view; taking over from code that placed the
  // camera itself is a cut.
  blendFrom_ = shown_ && blendTime > 0 ? written_ : Pose{};
  blendElapsed_ = 0;
  shown_ = &next;
  // Without the snap, damping would make the new camera drift in from wherever it was last left.
  next.SnapToTarget();
}

// Noise goes into the pose and not into the virtual camera's transform, so shake never feeds back
// into the follow. The confiner comes last so that shake cannot push the view outside. Size 5 at
// aspect 1.6 gives half extents of 8 by 5.
CameraBrain::Pose CameraBrain::PoseOf(VirtualCamera& vcam, const Camera& camera, float dt) {
  vcam.StepFollow(dt);
  Pose pose{vcam.transform().position().xy(), vcam.orthographicSize, true};
  if (auto* noise = vcam.GetComponent<CameraNoise>(); noise && noise->isActiveAndEnabled())
    pose.position += noise->Step(dt);
  if (auto* confiner = vcam.GetComponent<CameraConfiner>();
      confiner && confiner->isActiveAndEnabled())
    pose.position = confiner->Confine(pose.position, {pose.size * camera.aspect(), pose.size});
  return pose;
}

CameraBrain::Pose CameraBrain::Blend(Pose target, float dt) {
  // Also guards the division below: a blend only runs while the elapsed time is less than
  // blendTime, so blendTime is above 0.
  if (!blending()) return target;
  blendElapsed_ += dt;
  float t = mathf::Clamp01(blendElapsed_ / blendTime);
  // Smoothstep, with zero speed at both ends: 0.5 s into a 2 s blend, t is 0.25 and eased about
  // 0.156.
  float eased = t * t * (3 - 2 * t);
  return {Vec2::Lerp(blendFrom_.position, target.position, eased),
          mathf::Lerp(blendFrom_.size, target.size, eased), true};
}

void CameraBrain::Write(Camera& camera, Pose pose) {
  Transform& t = camera.transform();
  t.SetPosition({pose.position.x, pose.position.y, t.position().z});
  camera.orthographicSize = pose.size;
  // Stores the blended pose, so a takeover in the middle of a blend continues from the view on
  // screen.
  written_ = pose;
}

void CameraBrain::Describe(TypeInfo<CameraBrain>& t) {
  t.Field("blendTime", &CameraBrain::blendTime);
  t.Field("ignoreTimeScale", &CameraBrain::ignoreTimeScale);
}

}  // namespace sd
