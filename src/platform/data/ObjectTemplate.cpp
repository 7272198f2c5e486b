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

namespace sd {

namespace {
SceneObject* Build(const ObjectTemplate& tmpl, Transform* parent, const Vec3* position,
                   const Vec3* euler) {
  Engine& engine = Engine::Get();
  Scene& scene = parent ? *parent->gameObject().scene() : engine.scenes().EnsureActiveScene();
  nlohmann::json entry = {{"template", tmpl.path()}};
  ObjectTreeBuilder builder(scene, tmpl.file());
  engine.BeginBatch();
  SceneObject* obj = builder.Build(entry, parent);
  if (!obj || !builder.ResolveReferences()) {
    engine.AbandonBatch();
    Log::Error("SCENE: cannot instantiate \"" + ClipText(tmpl.path()) + "\": " + builder.error());
    return nullptr;
  }
  if (position) obj->transform().SetPosition(*position);
  if (euler) obj->transform().SetEulerAngles(*euler);
  engine.EndBatch();
  return obj;
}
}  // namespace

std::shared_ptr<ObjectTemplate> LoadJsonTemplate(const std::string& path, std::string& error) {
  auto file = Resources::Find(path, {".json", ""});
  if (file.empty()) {
    error = "template \"" + path + "\" not found";
    return nullptr;
  }
  auto doc = ReadJsonFile(file.string(), error);
  if (!doc) return nullptr;
  if (!doc->is_object()) {
    error = file.string() + ": a template is one object entry";
    return nullptr;
  }
  return std::make_shared<ObjectTemplate>(path, file.string(), std::move(*doc));
}

SceneObject* InstantiateTemplate(const ObjectTemplate& tmpl, Vec3 position, Vec3 eulerAngles,
                                 Transform* parent) {
  return Build(tmpl, parent, &position, &eulerAngles);
}

SceneObject* InstantiateTemplate(const ObjectTemplate& tmpl, Transform* parent) {
  return Build(tmpl, parent, nullptr, nullptr);
}

}  // namespace sd
