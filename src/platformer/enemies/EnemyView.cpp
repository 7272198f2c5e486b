// Enemies' view test.
#include "platformer/enemies/EnemyView.h"

#include <cstdint>

#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace platformer {

namespace {
// Tells enemies whether a point is well off screen, using a view rectangle shared by all callers.
// Both queries go through CurrentView, which asks the camera again only when the frame number has
// changed.
struct ViewCache {
  int64_t frame = -1;
  bool known = false;
  sd::Rect rect;
};

const ViewCache& CurrentView() {
  static ViewCache cache;
  // A camera that moves later in the same frame is not noticed until the next one. The initial
  // frame of -1 makes the first call fill the cache, even in frame 0.
  if (cache.frame != sd::Time::frameCount()) {
    cache.frame = sd::Time::frameCount();
    const sd::Camera* camera = sd::Camera::main();
    cache.known = camera != nullptr;
    if (camera) cache.rect = camera->worldBounds();
  }
  return cache;
}
}  // namespace

bool EnemyView::Known() {
  return CurrentView().known;
}

bool EnemyView::FarOutside(sd::Vec2 p, float margin) {
  const ViewCache& view = CurrentView();
  // Must come before the rectangle is read, which is left over from an earlier frame when there is
  // no camera.
  if (!view.known) return false;
  const sd::Rect& r = view.rect;
  return p.x < r.x - margin || p.x > r.x + r.width + margin || p.y < r.y - margin ||
         p.y > r.y + r.height + margin;
}

}  // namespace platformer
