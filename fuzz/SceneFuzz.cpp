// Scene and template reading: the input is a scene file, then (after "----" lines) the templates
// "t1", "t2", ... it may instantiate. A scene that loads is run for a few frames with physics, so
// that what the reader let through also meets the simulation.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Resources.h"
#include "platform/data/JsonReader.h"
#include "platform/data/JsonSceneBuilder.h"
#include "platform/data/ObjectTemplate.h"
#include "platform/data/TemplateTree.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RegisterPhysicsComponents.h"

namespace {

// Scenes name these values through the EnumMembers table further down; a new value needs an entry
// there too.
enum class ProbeMode { Off, On, Auto };

// A record in a list, with references of its own.
struct ProbeStep {
  float time = 0;
  std::vector<sd::Ref<sd::Transform>> stops;
  static void Describe(sd::TypeInfo<ProbeStep>& t) {
    t.Field("time", &ProbeStep::time).Field("stops", &ProbeStep::stops);
  }
};

// A component with a field of every kind the reader knows.
class FuzzProbe : public sd::Behaviour {
 public:
  int count = 0;
  float speed = 0;
  double precise = 0;
  bool flag = false;
  std::string text;
  sd::Vec2 offset;
  sd::Vec3 place;
  sd::Color tint;
  sd::LayerMask mask;
  ProbeMode mode = ProbeMode::Off;
  sd::SceneEvent onPoke;
  sd::Ref<sd::Transform> target;
  sd::Ref<sd::SceneObject> owner;
  sd::Ref<FuzzProbe> peer;
  std::vector<sd::Ref<sd::Transform>> points;
  std::vector<float> weights;
  std::vector<bool> switches;
  std::vector<ProbeStep> steps;
  std::vector<std::vector<int>> grid;
  // Left out of Describe, unlike the members above; it changes only through Poke and PokeWith.
  int pokes = 0;

  // Two targets for events, one without an argument and one taking an int; Describe registers both
  // by name.
  void Poke() { ++pokes; }
  void PokeWith(int n) { pokes += n; }
  // Fires the event the scene filled in, so that its calls are carried out and not merely read.
  void Start() override { onPoke.Invoke(); }
  void Update() override {
    // The positions are thrown away: following each reference that is set is the point, since a
    // bad one would show up here.
    for (const auto& s : steps)
      for (const auto& r : s.stops)
        if (r) r->position();
    for (const auto& r : points)
      if (r) r->position();
  }

  // Ties the names used for fields and methods to the members. Three fields also carry a range:
  // count may not be negative, speed must be positive and place must not be zero. A member added
  // to the class also needs a line here to be part of the description.
  static void Describe(sd::TypeInfo<FuzzProbe>& t) {
    t.Field("count", &FuzzProbe::count, sd::FieldRange::NonNegative)
        .Field("speed", &FuzzProbe::speed, sd::FieldRange::Positive)
        .Field("precise", &FuzzProbe::precise)
        .Field("flag", &FuzzProbe::flag)
        .Field("text", &FuzzProbe::text)
        .Field("offset", &FuzzProbe::offset)
        .Field("place", &FuzzProbe::place, sd::FieldRange::NonZero)
        .Field("tint", &FuzzProbe::tint)
        .Field("mask", &FuzzProbe::mask)
        .Field("mode", &FuzzProbe::mode)
        .Field("onPoke", &FuzzProbe::onPoke)
        .Field("target", &FuzzProbe::target)
        .Field("owner", &FuzzProbe::owner)
        .Field("peer", &FuzzProbe::peer)
        .Field("points", &FuzzProbe::points)
        .Field("weights", &FuzzProbe::weights)
        .Field("switches", &FuzzProbe::switches)
        .Field("steps", &FuzzProbe::steps)
        .Field("grid", &FuzzProbe::grid)
        .Method("Poke", &FuzzProbe::Poke)
        .Method("PokeWith", &FuzzProbe::PokeWith);
  }
};

// The templates of the current input, by resource path.
std::vector<std::string>& Templates() {
  static std::vector<std::string> texts;
  return texts;
}

std::shared_ptr<sd::ObjectTemplate> LoadTemplate(const std::string& path, std::string& error) {
  // "t1" is the first template: '1' - '1' is 0, and "t3" gives 2. For "t0" the result -1 wraps to
  // a huge size_t, which the bound check below refuses.
  size_t index = path.size() == 2 && path[0] == 't' ? static_cast<size_t>(path[1] - '1') : 99;
  if (index >= Templates().size()) {
    error = "template \"" + path + "\" not found";
    return nullptr;
  }
  auto doc = sd::ParseJsonText(Templates()[index], path + ".json", error);
  if (!doc) return nullptr;
  // Valid JSON can also be an array or a bare number, so parsing alone is not enough.
  if (!doc->is_object()) {
    error = path + ".json: a template is one object entry";
    return nullptr;
  }
  return sd::MakeObjectTemplate(path, path + ".json", std::move(*doc));
}

// Built on the first input and reused for all later ones, which saves the setup but lets state
// carry over. Whatever depends on a single input therefore has to be reset in
// LLVMFuzzerTestOneInput.
sd::Engine& TheEngine() {
  static sd::Engine* engine = [] {
    // Drops all log messages; set before the engine is made, so its construction is covered too.
    sd::Log::SetSink([](sd::LogLevel, std::string_view) {});
    auto* e = new sd::Engine();
    e->AddSystem(std::make_unique<sd::PhysicsSystem>());
    e->scenes().SetBuilder(std::make_unique<sd::JsonSceneBuilder>());
    sd::RegisterPhysicsComponents();
    sd::TypeRegistry::Instance().Register<FuzzProbe>("FuzzProbe");
    // Sends requests for object templates to the texts of the current input instead of files on
    // disk.
    sd::Resources::RegisterLoader<sd::ObjectTemplate>(&LoadTemplate);
    sd::Layers::ResetToDefaults();
    return e;
  }();
  return *engine;
}

}  // namespace

namespace sd {
// Has to stand outside the unnamed namespace above, because a template of sd can't be specialized
// from inside an unrelated namespace.
template <>
struct EnumMembers<ProbeMode> {
  static constexpr std::pair<const char*, ProbeMode> list[] = {
      {"Off", ProbeMode::Off}, {"On", ProbeMode::On}, {"Auto", ProbeMode::Auto}};
};
}  // namespace sd

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sd::Engine& engine = TheEngine();
  auto files = sdfuzz::SplitFiles(data, size);
  // begin() + 1 is valid because SplitFiles returns at least one part; an input without separators
  // leaves the list empty.
  Templates().assign(files.begin() + 1, files.end());
  // Every input reuses the paths "t1", "t2" and so on, so a cached template from the previous
  // input would otherwise be served in place of the new text.
  sd::Resources::ClearCache();
  auto scene = sdfuzz::FreshFolder() / "scene.json";
  sdfuzz::WriteFile(scene, files[0]);
  std::string error;
  // A refused scene skips the frames and leaves its reason in error; one that loads runs for three
  // steps of 1/60 s, 0.05 s of game time.
  if (engine.scenes().LoadSceneFileNow(scene.string(), sd::LoadSceneMode::Single, error))
    for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60);
  sdfuzz::Report(error);
  // An empty scene in its place unloads the objects of this input before the next one.
  sdfuzz::WriteFile(scene, R"({"objects": []})");
  // Report has already run, so an error from this load is not printed.
  engine.scenes().LoadSceneFileNow(scene.string(), sd::LoadSceneMode::Single, error);
  engine.Frame(1.0f / 60);
  // Refused scenes return 0 as well, so libFuzzer may still keep them in its corpus when they
  // reach new code.
  return 0;
}
