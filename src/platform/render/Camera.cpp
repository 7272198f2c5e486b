// The main camera's mapping between world units (y up), the viewport (0..1, y up) and screen
// pixels (y down from the top-left of the screen, bars included).
#include "platform/render/Camera.h"

#include "platform/core/Reflection.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Viewport.h"

namespace sd {

namespace {
Camera* Scan() {
  Camera* any = nullptr;
  for (Camera* c : FindObjectsOfType<Camera>()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->CompareTag("MainCamera")) return c;
    if (!any) any = c;
  }
  return any;
}

float HalfHeight(const Camera& c) {
  return c.orthographicSize > 1e-6f ? c.orthographicSize : 1e-6f;
}
}  // namespace

Camera* Camera::main() {
  // Game code asks for the main camera every frame: keep the last answer while it holds.
  static Ref<Camera> cached;
  if (!Engine::TryGet()) return nullptr;
  Camera* c = cached.get();
  if (c && c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
  cached = Scan();
  return cached.get();
}

float Camera::aspect() const {
  const Rect v = Viewport::Current();
  return v.width / v.height;
}

Rect Camera::worldBounds() const {
  const Vec2 centre = transform().position().xy();
  const float halfH = HalfHeight(*this), halfW = halfH * aspect();
  return {centre.x - halfW, centre.y - halfH, 2 * halfW, 2 * halfH};
}

Vec2 Camera::WorldToViewportPoint(Vec2 world) const {
  const Rect b = worldBounds();
  return {(world.x - b.x) / b.width, (world.y - b.y) / b.height};
}

Vec2 Camera::ViewportToWorldPoint(Vec2 viewport) const {
  const Rect b = worldBounds();
  return {b.x + viewport.x * b.width, b.y + viewport.y * b.height};
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
  const Rect v = Viewport::Current();
  const Vec2 vp = WorldToViewportPoint(world);
  return {v.x + vp.x * v.width, v.y + (1 - vp.y) * v.height};
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screenPixels) const {
  const Rect v = Viewport::Current();
  return ViewportToWorldPoint(
      {(screenPixels.x - v.x) / v.width, 1 - (screenPixels.y - v.y) / v.height});
}

void Camera::Describe(TypeInfo<Camera>& t) {
  t.Field("orthographicSize", &Camera::orthographicSize, FieldRange::Positive);
  t.Field("backgroundColor", &Camera::backgroundColor);
  t.Field("depth", &Camera::depth);
  t.Field("minAspect", &Camera::minAspect, FieldRange::Positive);
}

}  // namespace sd
