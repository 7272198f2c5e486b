// Runs the game: registers every component type and hands over to the App.
#include "game/Game.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "game/BuildPaths.h"
#include "game/Identity.h"
#include "game/PlatformerRun.h"
#include "game/RegisterComponents.h"
#include "game/RunSummary.h"
#include "platform/ads/UiAdPresenter.h"
#include "platform/app/App.h"
#include "platform/app/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platformer/OnScreenControls.h"
#include "runner/RunnerAutopilot.h"
#include "server/EmbeddedBackend.h"

namespace game {

namespace {

// Completes the configuration, chooses a backend and runs the App with the game's hooks. The order
// in RunGame matters: the identity names the data folder, the backend needs both, and its address
// must be in the configuration before the App is built. The hooks start the platformer or the
// autopilot and collect the run summary.
sdserver::GameBackendChoice ChooseBackend(const sd::AppConfig& config) {
  const std::string& titleId = config.identity.titleId;
  switch (config.backend.kind) {
    case sd::BackendOption::Kind::Embedded:
      return sdserver::StartEmbeddedBackend(config.dataDir, titleId);
    case sd::BackendOption::Kind::Off:
      return sdserver::ChooseGameBackend("off", config.dataDir, titleId);
    case sd::BackendOption::Kind::Remote:
      // Leaves the switch for the call below, which passes on the configured URL.
      break;
  }
  return sdserver::ChooseGameBackend(config.backend.url, config.dataDir, titleId);
}

// The debug log goes to "debug.log" in the data folder (or the file of --log); the console then
// shows only errors and the run summary. "--log -" keeps every line on the console.
void OpenDebugLog(const sd::AppConfig& config) {
  if (config.logFile == "-") return;
  std::string path = config.logFile;
  if (path.empty()) {
    if (config.dataDir.empty()) return;
    path = (std::filesystem::path(config.dataDir) / "debug.log").string();
  }
  std::string error;
  if (!sd::Log::OpenFile(path, error)) sd::Log::Warning("APP: " + error);
}

}  // namespace

void UseThisBuild(sd::AppConfig& config) {
  if (config.assetDir.empty()) config.assetDir = BuiltAssetDir();
  if (config.cookedDir.empty()) config.cookedDir = BuiltCookedDir();
  // Replaces any identity already in config, unlike the two folders, which are filled in only when
  // empty.
  config.identity = Identity();
}

sd::App::Hooks GameHooks(const sd::AppConfig& config) {
  sd::App::Hooks hooks;
  hooks.registerComponents = RegisterAllComponents;
  platformer::OnScreenControls::forced = config.touchControls;
  const bool platformer = config.mode == sd::GameMode::Platformer;
  // Copied so that the callback holds a value, not a reference to a config that may be gone when
  // it runs.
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
  // Shared ownership keeps one summary alive for both callbacks: the one after each frame gathers
  // what the one before exit prints.
  auto summary = std::make_shared<RunSummary>();
  hooks.afterFrame = [summary](sd::App&) { summary->Observe(); };
  hooks.beforeExit = [summary](sd::App& app) {
    if (!app.config().headless) return;
    // The platformer's line is empty without a GameManager; then the runner's line is tried, and
    // if that is empty too, nothing is printed.
    std::string line = PlatformerSummaryLine(app.framesRun(), app.wallSeconds());
    if (line.empty()) line = summary->Line(app.framesRun(), app.wallSeconds());
    if (!line.empty()) std::printf("%s\n", line.c_str());
  };
  return hooks;
}

int RunGame(sd::AppConfig config) {
  UseThisBuild(config);
  // The sponsor card in the game's own panel and button style.
  sd::UiAdPresenter::look.panelSprite = "sprites/ui/panel";
  sd::UiAdPresenter::look.bandSprite = "sprites/ui/panel_band";
  sd::UiAdPresenter::look.buttonSprite = "sprites/ui/button";
  config.dataDir = sd::ResolveDataFolder(config.dataDir, config.identity.dataFolderName).string();
  OpenDebugLog(config);
  // The platformer starts at its home scene, or with --level N in the play scene at that level.
  if (config.mode == sd::GameMode::Platformer && config.scene.empty() && config.sceneFile.empty())
    config.scene = config.level > 0 ? "Playing" : "MainMenu";
  // The embedded service (when chosen) runs for as long as the game does.
  auto backend = ChooseBackend(config);
  if (!backend.message.empty()) sd::Log::Info(backend.message);
  config.backendUrl = backend.baseUrl;
  config.backendOffline = backend.offline;
  sd::App app(config, GameHooks(config));
  return app.Run();
}

}  // namespace game
