// The engine layer's component types and asset loaders, by the names scene data uses.
#include "platform/app/RegisterEngineComponents.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Reflection.h"

namespace sd {

void RegisterEngineComponents() {
  RegisterAudioComponents(TypeRegistry::Instance());
  RegisterAudioLoaders();
}

}  // namespace sd
