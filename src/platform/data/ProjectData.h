// Project-wide data (assets/project.json): layer names, tags, the build list of scenes, and
// sections that other modules read (the physics collision matrix, sorting layers).
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace sd {

class SceneManager;

struct ProjectData {
  nlohmann::json doc;

  // Reads the file, applies layers and tags, and fills the scene manager's build list
  // (scene files relative to the asset folder). False with a sentence in error.
  static bool Load(const std::filesystem::path& file, const std::filesystem::path& assetRoot,
                   SceneManager& scenes, ProjectData& out, std::string& error);
};

// Registers the loaders for JSON assets (object templates) with Resources.
void RegisterDataLoaders();

}  // namespace sd
