// Ray layout of box movers.
#include "platformer/RaycastController.h"

#include "platform/core/Reflection.h"

#include <algorithm>

namespace platformer {

// Derives ray origins and ray spacing from one rectangle, the collider's bounds pulled in by
// skinWidth. Awake settles which box is used, and Start computes the spacing from it. The origins
// are not refreshed here on their own, so callers run UpdateRaycastOrigins after the box moves,
// and CalculateRaySpacing again after its size or the ray counts change.
void RaycastController::Describe(sd::TypeInfo<RaycastController>& t) {
  t.Field("collisionMask", &RaycastController::collisionMask)
      .Field("horizontalCollide", &RaycastController::horizontalCollide)
      .Field("horizontalRayCount", &RaycastController::horizontalRayCount)
      .Field("verticalRayCount", &RaycastController::verticalRayCount)
      .Field("boxcollider", &RaycastController::boxcollider);
}

void RaycastController::Awake() {
  // A box that is already assigned wins over the object's own.
  if (!boxcollider) boxcollider = GetComponent<sd::BoxCollider>();
}

void RaycastController::Start() {
  CalculateRaySpacing();
}

sd::Rect RaycastController::SkinnedBounds() const {
  // Without a box the rectangle has no size, so all four origins coincide and both spacings are 0.
  if (!boxcollider) {
    const sd::Vec3 p = transform().position();
    return {p.x, p.y, 0, 0};
  }
  sd::Rect b = boxcollider->bounds();
  b.x += skinWidth;
  b.y += skinWidth;
  // Clamped for boxes thinner than two skins: a width of 0.02 would otherwise become -0.01.
  b.width = std::max(0.0f, b.width - 2 * skinWidth);
  b.height = std::max(0.0f, b.height - 2 * skinWidth);
  return b;
}

void RaycastController::UpdateRaycastOrigins() {
  const sd::Rect b = SkinnedBounds();
  raycastOrigins.bottomLeft = {b.x, b.y};
  raycastOrigins.bottomRight = {b.x + b.width, b.y};
  raycastOrigins.topLeft = {b.x, b.y + b.height};
  raycastOrigins.topRight = {b.x + b.width, b.y + b.height};
}

void RaycastController::CalculateRaySpacing() {
  const sd::Rect b = SkinnedBounds();
  // At least two rays keep the divisor above zero. A skinned height of 1.2 with 4 rays gives a
  // spacing of 0.4.
  horizontalRayCount = std::max(horizontalRayCount, 2);
  verticalRayCount = std::max(verticalRayCount, 2);
  horizontalRaySpacing = b.height / static_cast<float>(horizontalRayCount - 1);
  verticalRaySpacing = b.width / static_cast<float>(verticalRayCount - 1);
}

}  // namespace platformer
