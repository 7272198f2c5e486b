// The engine layer's component types and asset loaders, by the names scene data uses.
#include "platform/app/RegisterEngineComponents.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/camerarig/RegisterCameraRigComponents.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/fx/RegisterFxComponents.h"
#include "platform/physics/RegisterPhysicsComponents.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/tiled/RegisterTiledLoaders.h"
#include "platform/ui/RegisterUiComponents.h"

namespace sd {

void RegisterEngineComponents() {
  // Every object has its Transform already: the name serves references ("#id/Transform"),
  // never "components" entries.
  TypeRegistry::Instance().Register<Transform>("Transform").create = nullptr;
  RegisterAudioComponents(TypeRegistry::Instance());
  RegisterAudioLoaders();
  RegisterPhysicsComponents();
  RegisterRenderComponents();
  RegisterUiComponents();
  RegisterCameraRigComponents();
  RegisterFxComponents();
  RegisterTiledLoaders();
}

}  // namespace sd
