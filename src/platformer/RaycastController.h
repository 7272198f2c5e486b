// The ray layout of a box-shaped mover: ray origins at the corners of its collider shrunk by a
// skin, and the spacing of the rays along its sides. Base of the ray-cast solver; moving
// platforms use the same layout for their own box.
// Depends on: platform core, physics (BoxCollider).
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/physics/BoxCollider.h"

namespace platformer {

class RaycastController : public sd::Behaviour {
 public:
  struct RaycastOrigins {
    sd::Vec2 topLeft, topRight, bottomLeft, bottomRight;
  };

  static constexpr float skinWidth = 0.015f;  // world units the origins sit inside the box
  sd::LayerMask collisionMask;                // layers the rays hit
  bool horizontalCollide = true;
  int horizontalRayCount = 4;  // rays along the height (at least 2 once spacing is computed)
  int verticalRayCount = 4;    // rays along the width (at least 2)
  float horizontalRaySpacing = 0, verticalRaySpacing = 0;
  sd::Ref<sd::BoxCollider> boxcollider;  // the mover's box; its own when unset
  RaycastOrigins raycastOrigins;

  void UpdateRaycastOrigins();
  void CalculateRaySpacing();

  static void Describe(sd::TypeInfo<RaycastController>& t);

  void Awake() override;
  void Start() override;

 protected:
  // The collider's bounds shrunk by the skin on every side.
  sd::Rect SkinnedBounds() const;
};

}  // namespace platformer
