// Engine-layer wiring.
#include "platform/app/EngineSetup.h"

#include "platform/app/AppConfig.h"
#include "platform/app/RegisterEngineComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/data/ProjectData.h"

#ifndef SKYDASHER_COOKED_DIR
#define SKYDASHER_COOKED_DIR ""
#endif

namespace sd {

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

bool AddEngineSystems(Engine&, const AppConfig&, const ProjectData&, std::string&) {
  return true;
}

}  // namespace sd
