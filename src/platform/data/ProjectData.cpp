// Project data and the JSON asset loaders.
#include "platform/data/ProjectData.h"

#include "platform/core/Layers.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/data/JsonReader.h"
#include "platform/data/ObjectTemplate.h"

namespace sd {

// Reads the project file and hands its parts on: layer names and tags go to Layers, scenes to the
// scene manager, and the whole document to out for other readers. Bad layers or scene entries stop
// the load; out and the build list change only on success, but layers and tags applied before a
// failure remain.
bool ProjectData::Load(const std::filesystem::path& file, const std::filesystem::path& assetRoot,
                       SceneManager& scenes, ProjectData& out, std::string& error) {
  auto doc = ReadJsonFile(file.string(), error);
  if (!doc) return false;
  const auto& d = *doc;
  if (d.contains("layers")) {
    if (!d["layers"].is_object()) {
      error = file.string() + ": \"layers\" is {\"index\": \"name\"}";
      return false;
    }
    for (auto it = d["layers"].begin(); it != d["layers"].end(); ++it) {
      int index = -1;
      try {
        // stoi throws on a key that is no number or too large; index then stays -1 and the range
        // check below rejects it.
        index = std::stoi(it.key());
      } catch (...) {
      }
      if (index < 0 || index >= Layers::kCount || !it.value().is_string()) {
        error = file.string() + ": layer \"" + it.key() + "\" must be 0..31 with a name";
        return false;
      }
      Layers::SetName(index, it.value().get<std::string>());
    }
  }
  if (d.contains("tags") && d["tags"].is_array())
    for (const auto& t : d["tags"])
      if (t.is_string()) Layers::AddTag(t.get<std::string>());
  std::vector<SceneManager::BuildEntry> build;
  if (d.contains("scenes") && d["scenes"].is_array()) {
    for (const auto& s : d["scenes"]) {
      if (!s.is_object() || !s.contains("name") || !s.contains("file") || !s["name"].is_string() ||
          !s["file"].is_string()) {
        error = file.string() + ": every scene needs \"name\" and \"file\"";
        return false;
      }
      build.push_back(
          {s["name"].get<std::string>(), (assetRoot / s["file"].get<std::string>()).string()});
    }
  }
  // Runs without a "scenes" array too, handing over an empty list.
  scenes.SetBuildList(std::move(build));
  // Moved last because d refers to the same document.
  out.doc = std::move(*doc);
  return true;
}

// Needed before the builder can load JSON templates by path through Resources.
void RegisterDataLoaders() {
  Resources::RegisterLoader<ObjectTemplate>(LoadJsonTemplate);
}

}  // namespace sd
