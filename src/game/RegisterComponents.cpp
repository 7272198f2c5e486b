// Registers the engine's and the game's component types with the type registry, folder by folder.
#include "game/RegisterComponents.h"

#include "game/DemoHeartbeat.h"
#include "hazards/RegisterHazardComponents.h"
#include "menus/RegisterMenusComponents.h"
#include "online/RegisterOnlineComponents.h"
#include "platform/core/Reflection.h"
#include "platformer/RegisterPlatformerComponents.h"
#include "presentation/RegisterPresentationComponents.h"
#include "runner/RegisterRunnerComponents.h"
#include "runner/RunnerAutopilot.h"

namespace game {

// Fills the type registry once per process, two types directly and the others through one function
// per folder. The static flag makes every later call return at once, so no type is registered
// twice from here.
void RegisterAllComponents() {
  static bool done = false;
  if (done) return;
  // Set before the work, so a nested call would return instead of starting over.
  done = true;
  sd::TypeRegistry::Instance().Register<DemoHeartbeat>("DemoHeartbeat");
  sd::TypeRegistry::Instance().Register<runner::RunnerAutopilot>("RunnerAutopilot");
  runner::RegisterRunnerComponents();
  online::RegisterOnlineComponents();
  hazards::RegisterHazardComponents();
  presentation::RegisterPresentationComponents();
  platformer::RegisterPlatformerComponents();
  menus::RegisterMenusComponents();
}

}  // namespace game
