// Engine-layer wiring.
#include "platform/app/EngineSetup.h"

#include "platform/ads/AdsService.h"
#include "platform/ads/HeadlessAdPresenter.h"
#include "platform/app/AppConfig.h"
#include "platform/app/RegisterEngineComponents.h"
#include "platform/app/ServicesSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/backend/BackendClient.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/data/ProjectData.h"

#ifndef SKYDASHER_COOKED_DIR
#define SKYDASHER_COOKED_DIR ""
#endif

namespace sd {

namespace {

void Forward(int level, const std::string& line) {
  Log::Write(level >= 2 ? LogLevel::Error : level == 1 ? LogLevel::Warning : LogLevel::Info, line);
}

std::unique_ptr<ServicesSystem> MakeServices(const AppConfig& config) {
  BackendClientConfig bc;
  bc.baseUrl = config.backendUrl;
  bc.offline = config.backendOffline;
  bc.titleId = config.titleId;
  auto client = std::make_unique<BackendClient>(bc);
  client->SetLogCallback(Forward);

  AdsConfig ac;
  if (config.ads == "never") {
    ac.availability = AdAvailability::Never;
  } else if (config.ads != "always") {
    ac.availability = AdAvailability::AfterDelay;
    ac.availableAfterSeconds = std::stod(config.ads);
  }
  auto presenter = std::make_unique<HeadlessAdPresenter>();
  auto ads = std::make_unique<AdsService>();
  ads->SetLogCallback(Forward);
  ads->Initialize(ac, presenter.get());
  return std::make_unique<ServicesSystem>(std::move(client), std::move(ads), std::move(presenter));
}

}  // namespace

void ConfigureResources(const std::filesystem::path& assetRoot) {
  std::vector<std::filesystem::path> roots{assetRoot, assetRoot / "resources"};
  std::filesystem::path cooked = SKYDASHER_COOKED_DIR;
  if (!cooked.empty()) roots.push_back(cooked);
  Resources::SetSearchRoots(std::move(roots));
}

void RegisterEngineLoaders() {
  RegisterDataLoaders();
  RegisterEngineComponents();
}

bool AddEngineSystems(Engine& engine, const AppConfig& config, const ProjectData&, std::string&) {
  engine.AddSystem(MakeServices(config));
  auto audio = std::make_unique<AudioSystem>();
  AudioConfig ac;
  ac.headless = config.headless;
  audio->Open(ac);
  AudioSystem::SetCurrent(audio.get());
  engine.AddSystem(std::move(audio));
  return true;
}

}  // namespace sd
