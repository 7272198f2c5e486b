// The camera rig's component types, by the names scene data uses.
#include "platform/camerarig/RegisterCameraRigComponents.h"

#include "platform/core/Reflection.h"

#include "platform/camerarig/CameraBrain.h"
#include "platform/camerarig/CameraConfiner.h"
#include "platform/camerarig/CameraNoise.h"
#include "platform/camerarig/VirtualCamera.h"

namespace sd {

void RegisterCameraRigComponents() {
  // Registering again would replace descriptions that live components still point at.
  static bool done = false;
  if (done) return;
  done = true;
  auto& registry = TypeRegistry::Instance();
  registry.Register<VirtualCamera>("VirtualCamera");
  registry.Register<CameraNoise>("CameraNoise");
  registry.Register<CameraConfiner>("CameraConfiner");
  registry.Register<CameraBrain>("CameraBrain");
}

}  // namespace sd
