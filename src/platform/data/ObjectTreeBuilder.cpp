// Object trees from JSON.
#include "platform/data/ObjectTreeBuilder.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/ErrorText.h"
#include "platform/core/Layers.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/data/ObjectTemplate.h"
#include "platform/data/TemplateTree.h"

namespace sd {

using nlohmann::json;

namespace {
// Walks JSON entries depth first, creating scene objects and writing keys, components and fields
// to them as it goes. Each file has a Scope with its own ids and pending references; a template
// gets a fresh one, which is resolved before the entry that uses it lays its own values on top.
// References wait until their scope is fully built because an id may belong to a later object. The
// first failure stops the walk and is kept in error_, but objects made so far are not removed
// here, so the caller has to deal with them.
constexpr int kMaxDepth = 64;
const char* const kObjectKeys[] = {"id",         "name",     "tag",      "layer",
                                   "active",     "position", "rotation", "scale",
                                   "components", "children", "template", "overrides"};

// Keys outside the list fail the entry, so a misspelt key is reported instead of ignored. A new
// key has to be added to the list as well as handled.
bool IsObjectKey(const std::string& key) {
  return std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) != std::end(kObjectKeys);
}
}  // namespace

ObjectTreeBuilder::ObjectTreeBuilder(Scene& scene, std::string file) : scene_(scene) {
  // Copied here because the next line moves the string away; swapping the two would leave this one
  // without the name.
  root_.file = file;
  root_.ctx.file = std::move(file);
}

// Keeps only the first message in error_, since that is closest to the cause. The false result
// lets callers return the call directly; those that return a pointer add ", nullptr" after it.
bool ObjectTreeBuilder::Fail(Scope& scope, const std::string& message) {
  scope.ctx.Fail(message);
  if (error_.empty()) error_ = scope.ctx.error();
  return false;
}

SceneObject* ObjectTreeBuilder::Build(const json& entry, Transform* parent) {
  return BuildEntry(entry, parent, root_, parent ? parent->gameObject().name : "", 0);
}

bool ObjectTreeBuilder::ResolveReferences() {
  return Resolve(root_);
}

// Checks shape, depth and keys before it creates anything. The id is registered before the
// children are built, and the children come last so that they can hang under a finished parent.
SceneObject* ObjectTreeBuilder::BuildEntry(const json& entry, Transform* parent, Scope& scope,
                                           const std::string& parentPath, int depth) {
  scope.ctx.field.clear();
  if (!entry.is_object()) {
    scope.ctx.objectPath = parentPath;
    Fail(scope, "an object entry must be a JSON object");
    return nullptr;
  }
  // The first entry has depth 0, so depth 64 still passes and 65 fails. Entering a template also
  // adds a level, so the count runs on across files.
  if (depth > kMaxDepth) {
    Fail(scope, "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
    return nullptr;
  }
  // An unnamed template entry gets an empty name here, because the real one comes from the
  // template's root; later messages then use obj->name when the path is empty.
  std::string name = entry.contains("name") && entry["name"].is_string()
                         ? entry["name"].get<std::string>()
                         : (entry.contains("template") ? "" : "GameObject");
  std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  scope.ctx.objectPath = path;
  for (auto it = entry.begin(); it != entry.end(); ++it)
    if (!IsObjectKey(it.key())) {
      scope.ctx.field = it.key();
      Fail(scope, "unknown key of an object entry");
      return nullptr;
    }

  SceneObject* obj = nullptr;
  if (entry.contains("template")) {
    obj = BuildFromTemplate(entry, parent, scope, path, depth);
  } else {
    obj = &Engine::Get().CreateObject(name, &scene_);
    if (parent) obj->transform().SetParent(parent, false);
    if (!ApplyObjectKeys(entry, *obj, scope)) return nullptr;
    if (entry.contains("components") && !ApplyComponents(entry["components"], *obj, scope, false))
      return nullptr;
  }
  if (!obj) return nullptr;
  if (entry.contains("id")) {
    scope.ctx.objectPath = path;
    scope.ctx.field = "id";
    if (!entry["id"].is_string()) return Fail(scope, "an id must be a text"), nullptr;
    std::string id = entry["id"].get<std::string>();
    // emplace leaves an existing id alone and reports false, which is how duplicates are found.
    // Ids need to be unique only within one scope, so two copies of a template do not clash.
    if (!scope.ids.emplace(id, obj).second)
      return Fail(scope, "duplicate id \"" + id + "\""), nullptr;
  }
  // For a template entry these children are added to the ones the template already brought.
  if (!BuildChildren(entry, *obj, scope, path.empty() ? obj->name : path, depth)) return nullptr;
  return obj;
}

// Builds the template's root as an entry of its own, then applies the outer entry's keys,
// components and overrides in that order. Later layers win: an override aimed at the root's id
// beats the same key written directly on the entry.
SceneObject* ObjectTreeBuilder::BuildFromTemplate(const json& entry, Transform* parent,
                                                  Scope& scope, const std::string& path,
                                                  int depth) {
  scope.ctx.field = "template";
  if (!entry["template"].is_string()) return Fail(scope, "expected a template path"), nullptr;
  std::string tpath = entry["template"].get<std::string>();
  // Only templates still being built are on the stack, so using one twice side by side is fine. If
  // a includes b and b includes a, the second a is found here and the message ends in "a -> b ->
  // a".
  if (std::find(templateStack_.begin(), templateStack_.end(), tpath) != templateStack_.end()) {
    // From the scene (or template) that was being built, through every template on the way.
    std::string chain = root_.file + " -> ";
    for (const auto& t : templateStack_) chain += t + " -> ";
    Fail(scope, "templates include each other in a cycle: " + chain + tpath);
    return nullptr;
  }
  std::string err;
  auto tmpl = Resources::Load<ObjectTemplate>(tpath, err);
  if (!tmpl) return Fail(scope, err), nullptr;

  templateStack_.push_back(tpath);
  Scope inner;
  inner.file = tmpl->file();
  inner.ctx.file = tmpl->file();
  // The empty parent path makes messages from inside the template start at its own root, matching
  // the template file named in inner.
  SceneObject* obj = BuildEntry(tmpl->tree().root, parent, inner, "", depth + 1);
  // Resolved before the outer layers are applied, so a late assignment from the template cannot
  // replace a value the outer entry has set.
  bool ok = obj && Resolve(inner);
  templateStack_.pop_back();
  if (!ok) {
    if (error_.empty()) error_ = inner.ctx.error();
    return nullptr;
  }
  scope.ctx.objectPath = path.empty() ? obj->name : path;
  if (!ApplyObjectKeys(entry, *obj, scope)) return nullptr;
  if (entry.contains("components") && !ApplyComponents(entry["components"], *obj, scope, true))
    return nullptr;
  // The override keys are looked up among the template's ids, but their values are read in the
  // outer scope.
  if (entry.contains("overrides") && !ApplyOverrides(entry["overrides"], inner, scope))
    return nullptr;
  return obj;
}

// Touches only the keys that are present and starts from the object's current values. That lets it
// serve new objects, template roots and override targets alike.
bool ObjectTreeBuilder::ApplyObjectKeys(const json& entry, SceneObject& obj, Scope& scope) {
  LoadContext& ctx = scope.ctx;
  // Sets the field name even when the key is absent, so any message that follows names the key
  // being handled.
  auto field = [&](const char* key) {
    ctx.field = key;
    return entry.contains(key);
  };
  if (field("name") && !ReadValue(entry["name"], obj.name, ctx)) return Fail(scope, ctx.error());
  if (field("tag")) {
    if (!ReadValue(entry["tag"], obj.tag, ctx)) return Fail(scope, ctx.error());
    if (!Layers::IsKnownTag(obj.tag)) return Fail(scope, "unknown tag \"" + obj.tag + "\"");
  }
  if (field("layer")) {
    std::string layer;
    // A whole number is taken as the layer index itself; anything else is read as a name and
    // looked up.
    if (entry["layer"].is_number_integer()) {
      obj.layer = entry["layer"].get<int>();
      if (obj.layer < 0 || obj.layer > 31) return Fail(scope, "layer out of range 0..31");
    } else {
      if (!ReadValue(entry["layer"], layer, ctx)) return Fail(scope, ctx.error());
      obj.layer = Layers::NameToLayer(layer);
      if (obj.layer < 0) return Fail(scope, "unknown layer \"" + layer + "\"");
    }
  }
  if (field("active")) {
    bool active = true;
    if (!ReadValue(entry["active"], active, ctx)) return Fail(scope, ctx.error());
    obj.SetActive(active);
  }
  Transform& t = obj.transform();
  if (field("position")) {
    Vec3 p = t.localPosition();
    if (!ReadValue(entry["position"], p, ctx)) return Fail(scope, ctx.error());
    t.SetLocalPosition(p);
  }
  if (field("rotation")) {
    Vec3 r = t.localEulerAngles();
    // A single number replaces only z, so x and y keep the angles the object already has.
    bool ok = entry["rotation"].is_number() ? ReadValue(entry["rotation"], r.z, ctx)
                                            : ReadValue(entry["rotation"], r, ctx);
    if (!ok) return Fail(scope, ctx.error());
    t.SetLocalEulerAngles(r);
  }
  if (field("scale")) {
    Vec3 s = t.localScale();
    float k = 1;
    bool ok = entry["scale"].is_number() ? ReadValue(entry["scale"], k, ctx)
                                         : ReadValue(entry["scale"], s, ctx);
    // A single number counts for all three axes, 2 becoming {2, 2, 2}, and is widened before the
    // NonZero check so that both forms meet the same rule.
    if (entry["scale"].is_number()) s = {k, k, k};
    if (!ok || !detail::CheckRange(s, FieldRange::NonZero, ctx)) return Fail(scope, ctx.error());
    t.SetLocalScale(s);
  }
  ctx.field.clear();
  return true;
}

// Without mergeByType every list entry adds a component, even a second one of the same type. With
// it, as for templates, an entry updates the first component of its type and adds one only when
// there is none.
bool ObjectTreeBuilder::ApplyComponents(const json& list, SceneObject& obj, Scope& scope,
                                        bool mergeByType) {
  LoadContext& ctx = scope.ctx;
  ctx.field = "components";
  if (!list.is_array()) return Fail(scope, "expected an array of components");
  for (const auto& entry : list) {
    ctx.field = "components";
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
      return Fail(scope, "every component needs a \"type\" text");
    std::string type = entry["type"].get<std::string>();
    const TypeDesc* desc = TypeRegistry::Instance().Find(type);
    if (!desc || !desc->create) return Fail(scope, "unknown component type \"" + type + "\"");
    Component* target = nullptr;
    if (mergeByType)
      for (const auto& c : obj.components())
        if (c->typeDesc() == desc) {
          target = c.get();
          break;
        }
    if (!target) target = &obj.AddComponent(desc->create());
    if (!ApplyFields(entry, *target, *desc, scope)) return false;
  }
  ctx.field.clear();
  return true;
}

// The descriptor must be the component's own: its cast yields the untyped pointer that the field
// readers work on. Fields read before a failure stay written.
bool ObjectTreeBuilder::ApplyFields(const json& fields, Component& c, const TypeDesc& desc,
                                    Scope& scope) {
  LoadContext& ctx = scope.ctx;
  void* self = desc.cast(&c);
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    const std::string& key = it.key();
    if (key == "type") continue;
    ctx.field = desc.name + "." + key;
    // The on/off switch applies only when the type has no field of its own called "enabled"; a
    // declared field takes precedence.
    if (key == "enabled" && !desc.FindField("enabled")) {
      auto* b = dynamic_cast<Behaviour*>(&c);
      bool on = true;
      if (!b) return Fail(scope, "this component has no on/off switch");
      if (!ReadValue(it.value(), on, ctx)) return Fail(scope, ctx.error());
      b->SetEnabled(on);
      continue;
    }
    const FieldDesc* f = desc.FindField(key);
    if (!f) return Fail(scope, "unknown field");
    ctx.BeginField(self, f);
    bool ok = f->read(self, it.value(), ctx);
    ctx.BeginField(nullptr, nullptr);
    if (!ok) return Fail(scope, ctx.error());
  }
  return true;
}

bool ObjectTreeBuilder::ApplyOverrides(const json& overrides, Scope& inner, Scope& outer) {
  LoadContext& ctx = outer.ctx;
  ctx.field = "overrides";
  if (!overrides.is_object()) return Fail(outer, "expected {\"childId/Type\": {fields}}");
  for (auto it = overrides.begin(); it != overrides.end(); ++it) {
    std::string key = it.key();
    // "coin/SpriteRenderer" splits into id "coin" and type "SpriteRenderer". A plain "coin" leaves
    // the type empty, and its fields are then object keys such as position.
    size_t slash = key.find('/');
    std::string id = key.substr(0, slash);
    std::string type = slash == std::string::npos ? "" : key.substr(slash + 1);
    auto found = inner.ids.find(id);
    ctx.field = "overrides." + key;
    // Only ids from the template's own file are known here; an object inside a template nested in
    // it cannot be reached by its inner id.
    if (found == inner.ids.end()) return Fail(outer, "the template has no object \"" + id + "\"");
    if (!it.value().is_object()) return Fail(outer, "expected an object of fields");
    SceneObject& target = *found->second;
    if (type.empty()) {
      if (!ApplyObjectKeys(it.value(), target, outer)) return false;
      continue;
    }
    const TypeDesc* desc = TypeRegistry::Instance().Find(type);
    Component* comp = nullptr;
    for (const auto& c : target.components())
      if (desc && c->typeDesc() == desc) comp = c.get();
    // An unregistered type also leaves comp null, so desc is valid once this check has passed.
    if (!comp) return Fail(outer, "the template object has no component \"" + type + "\"");
    if (!ApplyFields(it.value(), *comp, *desc, outer)) return false;
  }
  return true;
}

bool ObjectTreeBuilder::BuildChildren(const json& entry, SceneObject& obj, Scope& scope,
                                      const std::string& path, int depth) {
  if (!entry.contains("children")) return true;
  const json& children = entry["children"];
  scope.ctx.objectPath = path;
  scope.ctx.field = "children";
  if (!children.is_array()) return Fail(scope, "expected an array of children");
  for (const auto& child : children)
    if (!BuildEntry(child, &obj.transform(), scope, path, depth + 1)) return false;
  return true;
}

// Looks up each pending id in this scope alone and lets the stored assign callback set the field
// or refuse the object. The place in the message was noted when the reference was read, as the
// context has moved on since.
bool ObjectTreeBuilder::Resolve(Scope& scope) {
  for (auto& p : scope.ctx.pending()) {
    auto it = scope.ids.find(p.id);
    if (it == scope.ids.end()) {
      if (error_.empty())
        error_ = p.where + ": " + ClipQuoted("reference to missing id \"#" + p.id + "\"");
      return false;
    }
    std::string err;
    if (!p.assign(*it->second, p.componentType, err)) {
      if (error_.empty()) error_ = p.where + ": " + ClipQuoted("\"#" + p.id + "\": " + err);
      return false;
    }
  }
  // Emptied so that another call does not assign the same references again.
  scope.ctx.pending().clear();
  return true;
}

}  // namespace sd
