// Camera zoom zones.
#include "presentation/ZoomZone.h"

#include "platform/core/Reflection.h"

#include "platform/physics/Collider.h"
#include "presentation/CameraFollow.h"
#include "presentation/CameraFollowTarget.h"

namespace presentation {

namespace {

// Turns trigger contacts with an object that has a CameraFollowTarget into one ZoomIn and a
// matching ZoomOut, with isZooming recording that this zone's zoom is in force.
bool CarriesCharacter(const sd::Collider& collider) {
  return collider.gameObject().GetComponent<CameraFollowTarget>() != nullptr;
}

}  // namespace

void ZoomZone::Describe(sd::TypeInfo<ZoomZone>& t) {
  t.Field("orthographicSize", &ZoomZone::orthographicSize);
}

void ZoomZone::OnTriggerStay(sd::Collider& other) {
  // The flag is set only after ZoomIn was called, so without a camera a later contact tries again.
  if (isZooming || !CarriesCharacter(other) || !CameraFollow::Instance) return;
  CameraFollow::Instance->ZoomIn(orthographicSize);
  isZooming = true;
}

void ZoomZone::OnTriggerExit(sd::Collider& other) {
  if (!isZooming || !CarriesCharacter(other)) return;
  if (CameraFollow::Instance) CameraFollow::Instance->ZoomOut();
  isZooming = false;
}

}  // namespace presentation
