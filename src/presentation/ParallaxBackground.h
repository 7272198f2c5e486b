// A sprite layer (or a quad of repeating texture) that moves with a fraction of the camera's motion
// (1 keeps it fixed to the camera, 0 to the world) and, for an endless backdrop, jumps by one wrap
// distance when the camera has moved a whole texture away from it.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfoFwd.h"

namespace presentation {

class ParallaxBackground : public sd::Behaviour {
 public:
  sd::Vec2 parallaxBackgroundMultiplier;  // fraction of the camera's motion, per axis
  bool infiniteHorizontal = true;
  bool infiniteVertical = false;
  // Scale of the sprite's size used as the wrap distance, per axis; must be set where a wrap is on.
  sd::Vec2 textureScaleOffset;
  sd::Ref<sd::Transform> cameraTransform;            // runtime: the main camera's
  sd::Vec3 lastCameraPosition;                       // runtime
  float textureUnitSizeX = 0, textureUnitSizeY = 0;  // runtime: wrap distances, world units

  static void Describe(sd::TypeInfo<ParallaxBackground>& t);
  void Start() override;
  void LateUpdate() override;

 private:
  sd::Vec2 LayerSize() const;
};

}  // namespace presentation
