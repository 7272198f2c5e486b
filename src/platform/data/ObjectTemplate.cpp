// Template assets and instantiating them at run time.
#include "platform/data/ObjectTemplate.h"

#include "platform/core/Engine.h"
#include "platform/core/ErrorText.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/data/JsonReader.h"
#include "platform/data/ObjectTreeBuilder.h"
#include "platform/data/TemplateTree.h"

namespace sd {

namespace {
// Turns a template's JSON into live objects. Loading checks only that the file holds one JSON
// object and keeps its tree; instantiating hands a fresh ObjectTreeBuilder a small entry naming
// the template by path, and the builder fetches the tree through Resources by that path. The whole
// build runs inside an engine batch, which must be closed on both ways out: ended on success,
// abandoned on failure.
SceneObject* Build(const ObjectTemplate& tmpl, Transform* parent, const Vec3* position,
                   const Vec3* euler) {
  Engine& engine = Engine::Get();
  Scene& scene = parent ? *parent->gameObject().scene() : engine.scenes().EnsureActiveScene();
  // Going through a "template" entry gives the copy its own id scope and puts its path on the
  // builder's cycle stack.
  nlohmann::json entry = {{"template", tmpl.path()}};
  ObjectTreeBuilder builder(scene, tmpl.file());
  engine.BeginBatch();
  SceneObject* obj = builder.Build(entry, parent);
  if (!obj || !builder.ResolveReferences()) {
    engine.AbandonBatch();
    Log::Error("SCENE: cannot instantiate \"" + ClipText(tmpl.path()) + "\": " + builder.error());
    return nullptr;
  }
  // These replace the position and rotation from the template's root; a null pointer keeps what
  // the template says, relative to the parent.
  if (position) obj->transform().SetPosition(*position);
  if (euler) obj->transform().SetEulerAngles(*euler);
  engine.EndBatch();
  return obj;
}
}  // namespace

ObjectTemplate::ObjectTemplate(std::string path, std::string file, std::unique_ptr<Tree> tree)
    : path_(std::move(path)), file_(std::move(file)), tree_(std::move(tree)) {}

ObjectTemplate::~ObjectTemplate() = default;

Vec3 ObjectTemplate::rotation() const {
  const nlohmann::json& root = tree_->root;
  if (!root.is_object() || !root.contains("rotation")) return {};
  const nlohmann::json& r = root["rotation"];
  // A single number is a turn about z, as in the builder: 90 gives {0, 0, 90}.
  if (r.is_number()) return {0, 0, r.get<float>()};
  if (!r.is_array()) return {};
  Vec3 euler;
  float* axes[] = {&euler.x, &euler.y, &euler.z};
  // Axes that are missing or not numbers stay 0 and extra ones are ignored: [10, 20] gives {10,
  // 20, 0}.
  for (size_t i = 0; i < r.size() && i < 3; ++i)
    if (r[i].is_number()) *axes[i] = r[i].get<float>();
  return euler;
}

std::shared_ptr<ObjectTemplate> MakeObjectTemplate(std::string path, std::string file,
                                                   nlohmann::json root) {
  auto tree = std::make_unique<ObjectTemplate::Tree>();
  tree->root = std::move(root);
  return std::make_shared<ObjectTemplate>(std::move(path), std::move(file), std::move(tree));
}

std::shared_ptr<ObjectTemplate> LoadJsonTemplate(const std::string& path, std::string& error) {
  auto file = Resources::Find(path, {".json", ""});
  if (file.empty()) {
    error = "template \"" + path + "\" not found";
    return nullptr;
  }
  auto doc = ReadJsonFile(file.string(), error);
  if (!doc) return nullptr;
  // Only the outer shape is checked here; bad keys and fields show up when a copy is built.
  if (!doc->is_object()) {
    error = file.string() + ": a template is one object entry";
    return nullptr;
  }
  return MakeObjectTemplate(path, file.string(), std::move(*doc));
}

SceneObject* InstantiateTemplate(const ObjectTemplate& tmpl, Vec3 position, Vec3 eulerAngles,
                                 Transform* parent) {
  return Build(tmpl, parent, &position, &eulerAngles);
}

SceneObject* InstantiateTemplate(const ObjectTemplate& tmpl, Transform* parent) {
  return Build(tmpl, parent, nullptr, nullptr);
}

}  // namespace sd
