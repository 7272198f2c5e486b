// Wires the engine layer's modules together: asset search roots and loaders, and the systems
// (physics, input, drawing, UI, audio, camera rig, backend) in their frame order.
#pragma once

#include <filesystem>
#include <string>

namespace sd {

class Engine;
struct AppConfig;
struct ProjectData;

void ConfigureResources(const std::filesystem::path& assetRoot);
// Asset loaders and component types of the engine layer.
void RegisterEngineLoaders();
bool AddEngineSystems(Engine& engine, const AppConfig& config, const ProjectData& project,
                      std::string& error);

}  // namespace sd
