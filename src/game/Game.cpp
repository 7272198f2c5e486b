// Runs the game: registers every component type and hands over to the App.
#include "game/Game.h"

#include "game/RegisterComponents.h"
#include "platform/app/App.h"

#ifndef SKYDASHER_ASSET_DIR
#define SKYDASHER_ASSET_DIR "assets"
#endif

namespace game {

int RunGame(sd::AppConfig config) {
  if (config.assetDir.empty()) config.assetDir = SKYDASHER_ASSET_DIR;
  sd::App::Hooks hooks;
  hooks.registerComponents = RegisterAllComponents;
  sd::App app(std::move(config), hooks);
  return app.Run();
}

}  // namespace game
