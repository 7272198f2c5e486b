// Breathing zoom of menu cameras.
#include "presentation/CameraAutoZoomInOutUI.h"

#include "platform/core/Reflection.h"

#include <algorithm>
#include <utility>

#include "platform/core/Time.h"

namespace presentation {

// Swings an orthographic camera's size between two bounds. Start launches the routine once,
// provided the object has a camera, and the routine then advances one step per frame without an
// end of its own.
void CameraAutoZoomInOutUI::Describe(sd::TypeInfo<CameraAutoZoomInOutUI>& t) {
  t.Field("speed", &CameraAutoZoomInOutUI::speed)
      .Field("minSize", &CameraAutoZoomInOutUI::minSize)
      .Field("maxSize", &CameraAutoZoomInOutUI::maxSize);
}

void CameraAutoZoomInOutUI::Start() {
  camera = GetComponent<sd::Camera>();
  if (camera) StartRoutine(Breathe());
}

sd::Routine CameraAutoZoomInOutUI::Breathe() {
  for (;;) {
    // The bounds are read once per round trip, so a change to either takes hold at the next round,
    // while speed is read every frame.
    const std::pair<float, float> legs[] = {{minSize, maxSize}, {maxSize, minSize}};
    for (const auto& [from, to] : legs) {
      for (float p = 0; p < 1;) {
        // At speed 1 a leg lasts one second; the cap at 1 makes it end exactly on its bound.
        p = std::min(1.0f, p + sd::Time::deltaTime() * speed);
        if (camera) camera->orthographicSize = sd::mathf::Lerp(from, to, p);
        co_await sd::NextFrame{};
      }
    }
  }
}

}  // namespace presentation
