// JSON scenes: read and checked off the main thread, built into objects on it.
#include "platform/data/JsonSceneBuilder.h"

#include <nlohmann/json.hpp>

#include "platform/core/ContentVersions.h"
#include "platform/data/JsonReader.h"
#include "platform/data/ObjectTreeBuilder.h"

namespace sd {

namespace {
// Loads a scene in two steps joined by a PreparedJsonScene, which carries the parsed document and
// the file name for messages. Prepare touches no scene and checks only the top level of the
// document; the entries are checked as Build creates objects from them. Build casts its argument
// without a test, so it must be given what this builder's Prepare returned.
class PreparedJsonScene : public PreparedScene {
 public:
  std::string file;
  nlohmann::json doc;
};
}  // namespace

std::unique_ptr<PreparedScene> JsonSceneBuilder::Prepare(const std::string& file,
                                                         std::string& error,
                                                         std::atomic<float>& progress) {
  auto doc = ReadJsonFile(file, error, &progress);
  if (!doc) return nullptr;
  if (!doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array()) {
    error = file + ": a scene file is {\"objects\": [...]}";
    return nullptr;
  }
  // A misspelt key is reported instead of being silently ignored.
  for (auto it = doc->begin(); it != doc->end(); ++it)
    if (it.key() != "objects" && it.key() != "name") {
      error = file + ": unknown key \"" + it.key() + "\" of a scene";
      return nullptr;
    }
  ContentVersions::NoteFile(file);
  auto prepared = std::make_unique<PreparedJsonScene>();
  prepared->file = file;
  prepared->doc = std::move(*doc);
  return prepared;
}

bool JsonSceneBuilder::Build(PreparedScene& prepared, Scene& scene, std::string& error) {
  auto& p = static_cast<PreparedJsonScene&>(prepared);
  ObjectTreeBuilder builder(scene, p.file);
  for (const auto& entry : p.doc["objects"])
    if (!builder.Build(entry, nullptr)) {
      error = builder.error();
      return false;
    }
  // References wait until all entries are built, as an early object may refer to one listed later.
  if (!builder.ResolveReferences()) {
    error = builder.error();
    return false;
  }
  return true;
}

}  // namespace sd
