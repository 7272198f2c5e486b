// Wires the engine layer's modules together: asset search roots and loaders, component types,
// and the systems in their frame order (input, UI input, services, physics, audio, drawing).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace sd {

class Engine;
class RenderSystem;
struct AppConfig;
struct ProjectData;

// Asset search roots: the asset folder, its resources/ and (when given) the cooked atlases.
void ConfigureResources(const std::filesystem::path& assetRoot,
                        const std::filesystem::path& cookedRoot = {});
// Asset loaders and component types of the engine layer.
void RegisterEngineLoaders();
// Applies the project's engine settings (sorting layers, physics) that come from data.
bool ApplyProjectSettings(const ProjectData& project, std::string& error);
// Adds every system; render is the drawing system to use (a window's or a headless target).
void AddEngineSystems(Engine& engine, const AppConfig& config,
                      std::unique_ptr<RenderSystem> render);

}  // namespace sd
