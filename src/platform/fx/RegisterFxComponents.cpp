// The effect kits' component types, by the names scene data uses.
#include "platform/fx/RegisterFxComponents.h"

#include "platform/core/Reflection.h"

#include "platform/fx/EarthquakeShake.h"
#include "platform/fx/GhostFade.h"
#include "platform/fx/GhostTrail.h"
#include "platform/fx/ObjectPool.h"

namespace sd {

void RegisterFxComponents() {
  // Registering again would replace descriptions that live components still point at.
  static bool done = false;
  if (done) return;
  done = true;
  auto& registry = TypeRegistry::Instance();
  registry.Register<ObjectPool>("ObjectPool");
  registry.Register<EarthquakeShake>("EarthquakeShake");
  registry.Register<GhostTrail>("GhostTrail");
  registry.Register<GhostFade>("GhostFade");
}

}  // namespace sd
