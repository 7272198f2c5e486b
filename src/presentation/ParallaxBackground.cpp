// Parallax layer: follow a fraction of the camera's motion, wrap by whole textures.
#include "presentation/ParallaxBackground.h"

#include <cmath>

#include "platform/core/Reflection.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureScroller.h"

namespace presentation {

void ParallaxBackground::Describe(sd::TypeInfo<ParallaxBackground>& t) {
  t.Field("parallaxBackgroundMultiplier", &ParallaxBackground::parallaxBackgroundMultiplier);
  t.Field("infiniteHorizontal", &ParallaxBackground::infiniteHorizontal);
  t.Field("infiniteVertical", &ParallaxBackground::infiniteVertical);
  t.Field("textureScaleOffset", &ParallaxBackground::textureScaleOffset);
}

void ParallaxBackground::Start() {
  if (sd::Camera* camera = sd::Camera::main()) {
    cameraTransform = &camera->transform();
    lastCameraPosition = cameraTransform->position();
  }
  const sd::Vec2 size = LayerSize();
  textureUnitSizeX = size.x * textureScaleOffset.x;
  textureUnitSizeY = size.y * textureScaleOffset.y;
}

// A sprite's size, or that of a quad of repeating texture (a layer of several copies side by side
// whose wrap distance is one copy: the scale is 1 / copies).
sd::Vec2 ParallaxBackground::LayerSize() const {
  if (const auto* renderer = GetComponent<sd::SpriteRenderer>(); renderer && renderer->sprite)
    return renderer->sprite->size();
  if (const auto* quad = GetComponent<sd::TextureScroller>()) {
    const sd::Rect r = quad->worldRect();
    return {r.width, r.height};
  }
  return {};
}

// After the camera has moved this frame, so that the layer never lags one frame behind it.
void ParallaxBackground::LateUpdate() {
  if (!cameraTransform) return;
  const sd::Vec3 camera = cameraTransform->position();
  const sd::Vec3 delta = camera - lastCameraPosition;
  sd::Vec3 p = transform().position();
  p.x += delta.x * parallaxBackgroundMultiplier.x;
  p.y += delta.y * parallaxBackgroundMultiplier.y;
  lastCameraPosition = camera;
  // A wrap distance of 0 (the default scale) would never end: such a layer does not wrap. The
  // jump is by whole wrap distances, leaving the layer as far from the camera as the remainder:
  // the picture repeats at that distance, so it stays in place on screen.
  if (infiniteHorizontal && textureUnitSizeX > 0 && std::fabs(camera.x - p.x) >= textureUnitSizeX)
    p = {camera.x - std::fmod(camera.x - p.x, textureUnitSizeX), p.y, 0};
  if (infiniteVertical && textureUnitSizeY > 0 && std::fabs(camera.y - p.y) >= textureUnitSizeY)
    p = {p.x, camera.y - std::fmod(camera.y - p.y, textureUnitSizeY), 0};
  transform().SetPosition(p);
}

}  // namespace presentation
