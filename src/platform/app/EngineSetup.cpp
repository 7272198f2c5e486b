// Engine-layer wiring.
#include "platform/app/EngineSetup.h"

#include <nlohmann/json.hpp>

#include "platform/ads/AdsService.h"
#include "platform/ads/HeadlessAdPresenter.h"
#include "platform/ads/UiAdPresenter.h"
#include "platform/app/AppConfig.h"
#include "platform/app/InputUiBridge.h"
#include "platform/app/RegisterEngineComponents.h"
#include "platform/app/ServicesSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/backend/BackendClient.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/data/JsonSceneBuilder.h"
#include "platform/data/ProjectData.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SortingLayers.h"
#include "platform/ui/UiSystem.h"

namespace sd {

namespace {

// Brings the engine up in two stages. StartEngine first sets process-wide state (random stream,
// search roots, loaders, component types, layers), then reads the project into the caller's
// ProjectData and applies its settings; a failure comes back as false with the text in error.
// AddEngineSystems then hands the engine its systems, and MakeServices and MakeAudio build the two
// that depend on the config. Forward carries service log lines into the engine's log: level 2 and
// up is an error, 1 a warning, the rest information.
void Forward(int level, const std::string& line) {
  Log::Write(level >= 2 ? LogLevel::Error : level == 1 ? LogLevel::Warning : LogLevel::Info, line);
}

// Reads backendUrl and backendOffline, not the parsed backend option, so both must be filled in
// before the systems are added.
std::unique_ptr<ServicesSystem> MakeServices(const AppConfig& config) {
  BackendClientConfig bc = BackendClientConfig::ForGame(config.identity);
  bc.baseUrl = config.backendUrl;
  bc.offline = config.backendOffline;
  auto client = std::make_unique<BackendClient>(bc);
  client->SetLogCallback(Forward);

  // Windowed the card is real UI; headless runs watch every video to the end.
  std::unique_ptr<AdPresenter> presenter;
  if (config.headless) {
    presenter = std::make_unique<HeadlessAdPresenter>();
  } else {
    presenter = std::make_unique<UiAdPresenter>();
  }
  auto ads = std::make_unique<AdsService>();
  ads->SetLogCallback(Forward);
  // The ads service gets a bare pointer. Moving the unique_ptr into ServicesSystem below leaves
  // the presenter at the same address, so the pointer stays good.
  ads->Initialize(config.ads, presenter.get());
  return std::make_unique<ServicesSystem>(std::move(client), std::move(ads), std::move(presenter));
}

std::unique_ptr<AudioSystem> MakeAudio(const AppConfig& config) {
  auto audio = std::make_unique<AudioSystem>();
  AudioConfig ac;
  ac.headless = config.headless;
  audio->Open(ac);
  AudioSystem::SetCurrent(audio.get());
  return audio;
}

}  // namespace

bool StartEngine(Engine& engine, const EngineStartOptions& options, ProjectData& project,
                 std::string& error) {
  Random::Seed(options.seed);
  // An empty resourceRoot falls back to assetDir here, while project.json is read from assetDir in
  // either case.
  ConfigureResources(options.resourceRoot.empty() ? options.assetDir : options.resourceRoot,
                     options.cookedDir);
  RegisterEngineLoaders();
  // Calling an empty std::function throws, so a caller without component types of its own may
  // leave it unset.
  if (options.registerComponents) options.registerComponents();
  engine.scenes().SetBuilder(std::make_unique<JsonSceneBuilder>());
  // The project's own layer names, tags and collision matrix, whatever ran before in this process.
  Layers::ResetToDefaults();
  const std::filesystem::path& assets = options.assetDir;
  if (!ProjectData::Load(assets / "project.json", assets, engine.scenes(), project, error))
    return false;
  return ApplyProjectSettings(project, error);
}

void ConfigureResources(const std::filesystem::path& assetRoot,
                        const std::filesystem::path& cookedRoot) {
  // With "assets" and a cooked folder "out" the roots are assets, assets/resources and out, in
  // that order.
  std::vector<std::filesystem::path> roots{assetRoot, assetRoot / "resources"};
  if (!cookedRoot.empty()) roots.push_back(cookedRoot);
  Resources::SetSearchRoots(std::move(roots));
}

void RegisterEngineLoaders() {
  RegisterDataLoaders();
  RegisterEngineComponents();
}

bool ApplyProjectSettings(const ProjectData& project, std::string& error) {
  const auto& d = project.doc;
  // The document is const, and the const operator[] of the JSON library must not be given a
  // missing key, so contains comes first. Entries that are not strings are dropped: ["Back", 3,
  // "Front"] yields Back and Front.
  if (d.contains("sortingLayers") && d["sortingLayers"].is_array()) {
    std::vector<std::string> names;
    for (const auto& n : d["sortingLayers"])
      if (n.is_string()) names.push_back(n.get<std::string>());
    SortingLayers::SetNames(std::move(names));
  }
  // Resetting first keeps a project without a physics entry from inheriting the settings of one
  // applied earlier in this process.
  Physics::ResetSettings();
  if (d.contains("physics") && !Physics::LoadSettings(d["physics"], error)) return false;
  return true;
}

// Takes over render, so the caller's pointer is empty afterwards.
void AddEngineSystems(Engine& engine, const AppConfig& config,
                      std::unique_ptr<RenderSystem> render) {
  engine.AddSystem(std::make_unique<InputSystem>());
  engine.AddSystem(std::make_unique<InputUiBridge>());
  engine.AddSystem(std::make_unique<UiSystem>());
  engine.AddSystem(MakeServices(config));
  engine.AddSystem(std::make_unique<PhysicsSystem>());
  engine.AddSystem(MakeAudio(config));
  engine.AddSystem(std::move(render));
}

}  // namespace sd
