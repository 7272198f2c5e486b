// Registers the engine's and the game's component types with the type registry, folder by folder.
#include "game/RegisterComponents.h"

#include "game/DemoHeartbeat.h"
#include "online/RegisterOnlineComponents.h"
#include "platform/core/Reflection.h"
#include "runner/RegisterRunnerComponents.h"

namespace game {

void RegisterAllComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  sd::TypeRegistry::Instance().Register<DemoHeartbeat>("DemoHeartbeat");
  runner::RegisterRunnerComponents();
  online::RegisterOnlineComponents();
}

}  // namespace game
