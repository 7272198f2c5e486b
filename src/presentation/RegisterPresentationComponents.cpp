// Registration of the presentation folder's component types.
#include "presentation/RegisterPresentationComponents.h"

#include "platform/core/Reflection.h"
#include "presentation/AutoDestroy.h"
#include "presentation/BGConfinerFollow.h"
#include "presentation/CameraFollow.h"
#include "presentation/CameraShake.h"

namespace presentation {

void RegisterPresentationComponents() {
  auto& registry = sd::TypeRegistry::Instance();
  registry.Register<AutoDestroy>("AutoDestroy");
  registry.Register<BGConfinerFollow>("BGConfinerFollow");
  registry.Register<CameraFollow>("CameraFollow");
  registry.Register<CameraShake>("CameraShake");
}

}  // namespace presentation
