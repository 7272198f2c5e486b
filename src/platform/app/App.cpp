// Start-up, first scene and the main loop.
#include "platform/app/App.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "platform/app/EngineSetup.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/data/JsonSceneBuilder.h"
#include "platform/storage/Settings.h"

namespace sd {

App::App(AppConfig config, Hooks hooks) : config_(std::move(config)), hooks_(std::move(hooks)) {}

App::~App() {
  engine_.reset();
  if (settings_ && &Settings::Current() == settings_.get()) Settings::SetCurrent(nullptr);
}

bool App::Start(std::string& error) {
  settings_ = std::make_unique<Settings>();
  if (!config_.dataDir.empty())
    settings_->Open(Settings::DefaultFile(config_.dataDir));
  Settings::SetCurrent(settings_.get());
  engine_ = std::make_unique<Engine>();
  engine_->SetHeadless(config_.headless);
  Random::Seed(config_.seed);
  std::filesystem::path assets = config_.assetDir;
  ConfigureResources(assets);
  RegisterEngineLoaders();
  if (hooks_.registerComponents) hooks_.registerComponents();
  engine_->scenes().SetBuilder(std::make_unique<JsonSceneBuilder>());
  if (!ProjectData::Load(assets / "project.json", assets, engine_->scenes(), project_, error))
    return false;
  if (!AddEngineSystems(*engine_, config_, project_, error)) return false;
  return LoadFirstScene(error);
}

bool App::LoadFirstScene(std::string& error) {
  auto& scenes = engine_->scenes();
  if (!config_.sceneFile.empty())
    return scenes.LoadSceneFileNow(config_.sceneFile, LoadSceneMode::Single, error) != nullptr;
  std::string name = config_.scene;
  if (name.empty()) {
    if (scenes.buildList().empty()) {
      error = "the build list has no scenes";
      return false;
    }
    name = scenes.buildList().front().name;
  }
  return scenes.LoadSceneNow(name, LoadSceneMode::Single, error) != nullptr;
}

int App::Run() {
  std::string error;
  if (!Start(error)) {
    Log::Error(error);
    return 2;
  }
  if (hooks_.afterStart) hooks_.afterStart(*this);
  int status = RunHeadless();
  if (hooks_.beforeExit) hooks_.beforeExit(*this);
  return status;
}

int App::RunHeadless() {
  const int frames = config_.frames < 0 ? 600 : config_.frames;
  auto begin = std::chrono::steady_clock::now();
  for (int i = 0; i < frames && !engine_->quitRequested(); ++i) {
    engine_->Frame(config_.frameSeconds);
    ++framesRun_;
    if (hooks_.afterFrame) hooks_.afterFrame(*this);
  }
  wallSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  return 0;
}

}  // namespace sd
