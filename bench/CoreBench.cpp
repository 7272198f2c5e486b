// Benchmarks of the engine core: one frame over many behaviours, and loading a scene from JSON.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/data/JsonSceneBuilder.h"

namespace {

// Times two costs of the engine core: a frame over many behaviours whose update is empty, so
// mostly dispatch is measured, and a scene load from a generated JSON file. Each benchmark builds
// its own engine and does its setup before the timed loop. The scene benchmark must register its
// component type and install the JSON builder before the first load.
class EmptyUpdate : public sd::Behaviour {
 public:
  void Update() override {}
};

class Tunable : public sd::Behaviour {
 public:
  float speed = 0;
  int count = 0;
  sd::Vec2 offset;
  static void Describe(sd::TypeInfo<Tunable>& t) {
    t.Field("speed", &Tunable::speed)
        .Field("count", &Tunable::count)
        .Field("offset", &Tunable::offset);
  }
};

void BM_FrameLoop(benchmark::State& state) {
  sd::Engine engine;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) engine.CreateObject("b").AddComponent<EmptyUpdate>();
  // Kept out of the timed loop so that first-frame work does not count towards the per-frame
  // figure.
  engine.Frame(1.0f / 60);  // Start everything
  for (auto _ : state) engine.Frame(1.0f / 60);
  // Inverting the rate gives seconds per update: 10000 behaviours in a 50 µs frame come to 5e-9,
  // shown as 5n.
  state.counters["ns_per_behaviour"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * n,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoop)->Arg(10000);

std::string WriteScene(int objects) {
  std::string json = R"({"objects": [)";
  for (int i = 0; i < objects; ++i) {
    if (i) json += ",";
    // Three components per object, two with fields left out, so 1000 objects make 3000 components.
    json += R"({"name": "obj)" + std::to_string(i) + R"(", "position": [1, 2],
      "components": [{"type": "BenchTunable", "speed": 2.5, "count": 3, "offset": [1, 1]},
                     {"type": "BenchTunable", "speed": 1}, {"type": "BenchTunable", "count": 7}]})";
  }
  json += "]}";
  auto path = std::filesystem::temp_directory_path() / "skydasher-bench-scene.json";
  // The temporary stream closes at the end of this statement, so the file is flushed before its
  // path is returned.
  std::ofstream(path) << json;
  return path.string();
}

void BM_SceneLoad(benchmark::State& state) {
  // The name must match the "type" strings that WriteScene emits.
  sd::TypeRegistry::Instance().Register<Tunable>("BenchTunable");
  std::string file = WriteScene(static_cast<int>(state.range(0)));
  sd::Engine engine;
  engine.scenes().SetBuilder(std::make_unique<sd::JsonSceneBuilder>());
  std::string error;
  for (auto _ : state) {
    auto* scene = engine.scenes().LoadSceneFileNow(file, sd::LoadSceneMode::Single, error);
    if (!scene) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(scene);
  }
}
BENCHMARK(BM_SceneLoad)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
