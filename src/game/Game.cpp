// Runs the game: registers every component type and hands over to the App.
#include "game/Game.h"

#include <cstdio>
#include <memory>

#include "game/PlatformerRun.h"
#include "game/RegisterComponents.h"
#include "game/RunSummary.h"
#include "platform/app/App.h"
#include "platform/app/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "runner/RunnerAutopilot.h"
#include "server/EmbeddedBackend.h"

#ifndef SKYDASHER_ASSET_DIR
#define SKYDASHER_ASSET_DIR "assets"
#endif

namespace game {

sd::App::Hooks GameHooks(const sd::AppConfig& config) {
  sd::App::Hooks hooks;
  hooks.registerComponents = RegisterAllComponents;
  const bool platformer = config.mode == "platformer";
  const int level = config.level;
  if (platformer)
    hooks.beforeFirstScene = [level](sd::App&, std::string& error) {
      return StartPlatformer(level, error);
    };
  const bool autoplay = config.autoplay;
  hooks.afterStart = [autoplay](sd::App&) {
    if (!autoplay) return;
    if (sd::SceneObject* player = sd::FindWithTag("Player"))
      player->AddComponent<runner::RunnerAutopilot>();
  };
  auto summary = std::make_shared<RunSummary>();
  hooks.afterFrame = [summary](sd::App&) { summary->Observe(); };
  hooks.beforeExit = [summary](sd::App& app) {
    if (!app.config().headless) return;
    std::string line = PlatformerSummaryLine(app.framesRun(), app.wallSeconds());
    if (line.empty()) line = summary->Line(app.framesRun(), app.wallSeconds());
    if (!line.empty()) std::printf("%s\n", line.c_str());
  };
  return hooks;
}

int RunGame(sd::AppConfig config) {
  if (config.assetDir.empty()) config.assetDir = SKYDASHER_ASSET_DIR;
  config.dataDir = sd::ResolveDataFolder(config.dataDir).string();
  // Until the home scene exists the platformer starts in its play scene.
  if (config.mode == "platformer" && config.scene.empty() && config.sceneFile.empty())
    config.scene = "Playing";
  // The embedded service (when chosen) runs for as long as the game does.
  auto backend = sdserver::ChooseGameBackend(config.backend, config.dataDir, config.titleId);
  if (!backend.message.empty()) sd::Log::Info(backend.message);
  config.backendUrl = backend.baseUrl;
  config.backendOffline = backend.offline;
  sd::App app(config, GameHooks(config));
  return app.Run();
}

}  // namespace game
