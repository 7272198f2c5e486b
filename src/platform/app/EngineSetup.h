// Wires the engine layer's modules together: asset search roots and loaders, component types,
// the project's settings, and the systems in their frame order (input, UI input, services,
// physics, audio, drawing). StartEngine is the one start-up sequence: the App and the scene-test
// fixture both run it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace sd {

class Engine;
class RenderSystem;
struct AppConfig;
struct ProjectData;

// Asset search roots: the asset folder, its resources/ and (when given) the cooked atlases.
struct EngineStartOptions {
  std::filesystem::path assetDir;      // project.json and the build list's scenes
  std::filesystem::path resourceRoot;  // where resources are looked up; empty: assetDir
  std::filesystem::path cookedDir;     // the build's cooked atlases; empty: none
  uint64_t seed = 1;
  std::function<void()> registerComponents;  // the game's component types
};

// Seeds the random stream, sets the resource roots, registers the engine's loaders and
// components and then the game's, installs the scene builder, and reads and applies the
// project (layers, tags, build list, sorting layers, physics). False with a sentence in error.
// The systems come after, from AddEngineSystems (tests add only those they exercise).
bool StartEngine(Engine& engine, const EngineStartOptions& options, ProjectData& project,
                 std::string& error);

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
