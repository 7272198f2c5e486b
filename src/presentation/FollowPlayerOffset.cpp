// Drifting layer.
#include "presentation/FollowPlayerOffset.h"

#include "platform/core/Reflection.h"

#include "platform/render/Camera.h"

namespace presentation {

// Places a layer from the start positions of itself and the main camera. Start records both and
// Update derives x and y from the camera's total travel, so no rounding error builds up over the
// frames.
void FollowPlayerOffset::Describe(sd::TypeInfo<FollowPlayerOffset>& t) {
  t.Field("speed", &FollowPlayerOffset::speed);
}

void FollowPlayerOffset::Start() {
  originalThis = transform().position();
  if (sd::Camera* camera = sd::Camera::main()) originalCamera = camera->transform().position();
}

void FollowPlayerOffset::Update() {
  sd::Camera* camera = sd::Camera::main();
  if (!camera) return;
  newPos = camera->transform().position() - originalCamera;
  // At speed 1 a camera travel of 50 shifts the layer by 0.5; z is left as it is.
  transform().SetPosition({originalThis.x + newPos.x * speed * 0.01f,
                           originalThis.y + newPos.y * speed * 0.01f, transform().position().z});
}

}  // namespace presentation
