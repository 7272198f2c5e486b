// Plain camera follower.
#include "presentation/CameraController.h"

#include "platform/core/Reflection.h"

#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace presentation {

// Eases the object toward a point beside its target by covering a share of the remaining distance
// each frame. Start looks a target up when none is set, and Update does nothing without one.
void CameraController::Describe(sd::TypeInfo<CameraController>& t) {
  t.Field("target", &CameraController::target)
      .Field("trackingSpeed", &CameraController::trackingSpeed);
}

void CameraController::Start() {
  if (target) return;
  if (sd::SceneObject* character = sd::Find("Character")) target = &character->transform();
}

void CameraController::Update() {
  if (!target) return;
  const sd::Vec3 goal{target->position().x + 1, target->position().y, -15};
  const sd::Vec3 at = transform().position();
  // At trackingSpeed 2 a 0.02 s frame covers 0.12 of the gap; the clamp stops a long frame from
  // overshooting the goal.
  const float t = sd::mathf::Clamp01(trackingSpeed * 3 * sd::Time::deltaTime());
  transform().SetPosition(at + (goal - at) * t);
}

}  // namespace presentation
