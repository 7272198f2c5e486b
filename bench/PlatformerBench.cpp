// Platformer benchmarks: one frame of moves of 64 ray-cast movers against level 1's geometry
// beside the same ray casts made straight through the physics queries (the raw baseline of the
// same run), a whole headless level-1 replay in frames simulated per second, and that replay
// beside a level full of idle enemies, and level 1 with 100 ridden moving platforms beside the same
// platforms standing still.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/BuildPaths.h"
#include "game/Game.h"
#include "game/RegisterComponents.h"
#include "platform/app/App.h"
#include "platform/app/EngineSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/data/ObjectTemplate.h"
#include "platform/data/ProjectData.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsSystem.h"
#include "platformer/Controller2D.h"
#include "platformer/GiveDamageToTarget.h"
#include "platformer/pieces/PlatformControllerNEW.h"

namespace {

constexpr sd::Vec2 kMoverSize{0.7f, 1.3f};
constexpr float kStepX = 0.05f;   // 3 units/s at 60 frames per second
constexpr float kStepY = -0.02f;  // gravity's pull within one frame

// The engine with level 1 built and `count` movers standing on its ground, spread along it.
struct MoverField {
  sd::Engine engine;
  std::vector<platformer::Controller2D*> movers;

  bool Build(int count, std::string& error) {
    sd::EngineStartOptions options;
    options.assetDir = game::BuiltAssetDir();
    options.registerComponents = game::RegisterAllComponents;
    sd::ProjectData project;
    if (!sd::StartEngine(engine, options, project, error)) return false;
    engine.AddSystem(std::make_unique<sd::PhysicsSystem>());
    auto level = sd::Resources::Load<sd::ObjectTemplate>("LevelMap/Final Level/Level Map 1", error);
    if (!level) return false;
    sd::InstantiateTemplate(*level, sd::Vec3{0, 0, 0});
    engine.Frame(1.0f / 60);
    const sd::LayerMask ground = sd::LayerMask::GetMask({"Foreground", "Platform"});
    for (int i = 0; movers.size() < static_cast<size_t>(count) && i < 4 * count; ++i) {
      const float x = 1.0f + static_cast<float>(i) * 0.9f;
      const sd::RaycastHit floor = sd::Physics::Raycast({x, 40}, {0, -1}, 80, ground);
      if (!floor) continue;
      sd::SceneObject& o = sd::CreateObject("Mover");
      o.layer = sd::Layers::NameToLayer("Player");
      o.transform().SetPosition({x, floor.point.y + kMoverSize.y / 2 + 0.01f, 0});
      o.AddComponent<sd::PhysicsBody>().SetBodyType(sd::BodyType::Kinematic);
      auto& box = o.AddComponent<sd::BoxCollider>();
      box.SetSize(kMoverSize);
      box.SetTrigger(true);
      auto& mover = o.AddComponent<platformer::Controller2D>();
      mover.boxcollider = &box;
      mover.collisionMask = ground;
      movers.push_back(&mover);
    }
    engine.Frame(1.0f / 60);
    if (movers.size() < static_cast<size_t>(count)) error = "not enough ground for the movers";
    return movers.size() == static_cast<size_t>(count);
  }
};

// Builds the field for a benchmark, or marks the benchmark failed.
bool BuildFor(benchmark::State& state, MoverField& field) {
  std::string error;
  if (field.Build(static_cast<int>(state.range(0)), error)) return true;
  state.SkipWithError(error.c_str());
  return false;
}

void BM_Controller2DMove(benchmark::State& state) {
  sd::LogCapture quiet;
  MoverField field;
  if (!BuildFor(state, field)) return;
  float direction = 1;
  for (auto _ : state) {
    for (platformer::Controller2D* mover : field.movers)
      mover->Move({direction * kStepX, kStepY}, {direction, 0});
    direction = -direction;  // back and forth, so the movers stay where they are
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(field.movers.size()));
}
BENCHMARK(BM_Controller2DMove)->Arg(64);

// The casts one such move makes on flat ground, straight through the queries: the slope probe
// down, four horizontal rays and four vertical rays from the skinned box.
void BM_Controller2DRawRays(benchmark::State& state) {
  sd::LogCapture quiet;
  MoverField field;
  if (!BuildFor(state, field)) return;
  const float skin = platformer::Controller2D::skinWidth;
  std::vector<sd::RaycastHit> hits;
  float direction = 1;
  for (auto _ : state) {
    for (platformer::Controller2D* mover : field.movers) {
      const sd::Rect b = mover->boxcollider->bounds();
      const float left = b.x + skin, right = b.x + b.width - skin, bottom = b.y + skin;
      const float height = b.height - 2 * skin, width = b.width - 2 * skin;
      const sd::LayerMask mask = mover->collisionMask;
      sd::Physics::RaycastAll({direction > 0 ? left : right, bottom}, {0, -1},
                              sd::Physics::kInfinity, mask, hits);
      for (int i = 0; i < 4; ++i)
        sd::Physics::RaycastAll({direction > 0 ? right : left, bottom + height / 3 * i},
                                {direction, 0}, kStepX + skin, mask, hits);
      for (int i = 0; i < 4; ++i)
        sd::Physics::RaycastAll({left + width / 3 * i + direction * kStepX, bottom}, {0, -1},
                                -kStepY + skin, mask, hits);
      benchmark::DoNotOptimize(hits.data());
    }
    direction = -direction;
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(field.movers.size()));
}
BENCHMARK(BM_Controller2DRawRays)->Arg(64);

// A headless, offline run of level 1's shipped replay for `frames` frames, its settings in
// memory: the simulation's own cost.
sd::AppConfig LevelOneReplay(int frames) {
  sd::AppConfig config;
  config.headless = true;
  config.mode = sd::GameMode::Platformer;
  config.level = 1;
  config.scene = "Playing";
  config.replay =
      (std::filesystem::path(game::BuiltAssetDir()) / ".." / "tests" / "replays" / "level-1.replay")
          .string();
  config.frames = frames;
  config.backend.kind = sd::BackendOption::Kind::Off;
  game::UseThisBuild(config);
  config.dataDir.clear();
  return config;
}

void BM_PlatformerRun(benchmark::State& state) {
  sd::LogCapture quiet;
  double frames = 0;
  for (auto _ : state) {
    const sd::AppConfig config = LevelOneReplay(static_cast<int>(state.range(0)));
    sd::App app(config, game::GameHooks(config));
    if (app.Run() != 0) state.SkipWithError("the level did not start");
    state.SetIterationTime(app.wallSeconds());
    frames += app.framesRun();
  }
  state.counters["frames_per_second"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlatformerRun)->Arg(3600)->UseManualTime()->Unit(benchmark::kMillisecond);

// Places `count` walkers of the shipped template: one every 7 units along level 1's ground from
// x 12 (the ones the character meets), the rest on a strip of ground built far below the level,
// 2 units apart (in the level, never on screen). They cannot hurt: the character's run stays the
// replay's. Returns how many it placed.
int PlaceWalkers(int count) {
  auto walker = sd::Resources::Load<sd::ObjectTemplate>("templates/platformer/enemies/walker");
  if (!walker) return 0;
  const sd::LayerMask ground = sd::LayerMask::GetMask({"Foreground", "Platform"});
  std::vector<sd::Vec2> spots;
  for (float x = 12; x < 148 && static_cast<int>(spots.size()) < count; x += 7) {
    const sd::RaycastHit floor = sd::Physics::Raycast({x, 40}, {0, -1}, 80, ground);
    if (floor) spots.push_back({x, floor.point.y});
  }
  constexpr float kStripTop = -60;
  sd::SceneObject& strip = sd::CreateObject("BenchStrip");
  strip.layer = sd::Layers::NameToLayer("Foreground");
  strip.transform().SetPosition({200, kStripTop - 0.5f, 0});
  strip.AddComponent<sd::BoxCollider>().SetSize({440, 1});
  sd::Physics::SyncTransforms();
  for (float x = 0; static_cast<int>(spots.size()) < count; x += 2) spots.push_back({x, kStripTop});
  int placed = 0;
  for (sd::Vec2 spot : spots) {
    sd::SceneObject* o = sd::InstantiateTemplate(*walker, {spot.x, spot.y + 0.35f, 0});
    if (!o) break;
    if (auto* touch = o->GetComponent<platformer::GiveDamageToTarget>()) sd::Destroy(touch);
    ++placed;
  }
  return placed;
}

// Level 1's replay with that many idle enemies in the level beside it: the cost of enemies that
// are mostly far away (compare /200 with /0).
void BM_EnemiesIdle(benchmark::State& state) {
  sd::LogCapture quiet;
  const int count = static_cast<int>(state.range(0));
  double frames = 0;
  int placed = 0;
  for (auto _ : state) {
    const sd::AppConfig config = LevelOneReplay(3600);
    sd::App::Hooks hooks = game::GameHooks(config);
    auto started = hooks.afterStart;
    hooks.afterStart = [started, count, &placed](sd::App& app) {
      if (started) started(app);
      placed = PlaceWalkers(count);
    };
    sd::App app(config, std::move(hooks));
    if (app.Run() != 0) state.SkipWithError("the level did not start");
    state.SetIterationTime(app.wallSeconds());
    frames += app.framesRun();
  }
  state.counters["frames_per_second"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["enemies"] = placed;
}
BENCHMARK(BM_EnemiesIdle)->Arg(0)->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond);

// A moving platform with its rider, far below level 1 (never on screen).
struct RiddenPlatform {
  platformer::Controller2D* rider = nullptr;
  float vy = 0;  // the rider's fall speed, as the character's
};

std::vector<RiddenPlatform> PlacePlatforms(int count, float speed) {
  const sd::LayerMask ground = sd::LayerMask::GetMask({"Foreground", "Platform"});
  std::vector<RiddenPlatform> placed;
  for (int i = 0; i < count; ++i) {
    const float x = static_cast<float>(i) * 5, y = -80 - static_cast<float>(i % 7);
    sd::SceneObject& p = sd::CreateObject("BenchPlatform");
    p.layer = sd::Layers::NameToLayer("Foreground");
    p.transform().SetPosition({x, y, 0});
    p.AddComponent<sd::BoxCollider>().SetSize({3, 0.5f});
    auto& platform = p.AddComponent<platformer::PlatformControllerNEW>();
    platform.passengerMask = sd::LayerMask::GetMask({"Player"});
    platform.localWaypoints = {{0, 0, 0}, {i % 2 ? 4.0f : 0.0f, 4, 0}};  // up, and up and across
    platform.speed = speed;
    platform.waitTime = 0.5f;
    sd::SceneObject& o = sd::CreateObject("BenchRider");
    o.layer = sd::Layers::NameToLayer("Player");
    o.transform().SetPosition({x, y + 0.25f + kMoverSize.y / 2, 0});
    o.AddComponent<sd::PhysicsBody>().SetBodyType(sd::BodyType::Kinematic);
    auto& box = o.AddComponent<sd::BoxCollider>();
    box.SetSize(kMoverSize);
    box.SetTrigger(true);
    auto& rider = o.AddComponent<platformer::Controller2D>();
    rider.boxcollider = &box;
    rider.collisionMask = ground;
    placed.push_back({&rider, 0});
  }
  sd::Physics::SyncTransforms();
  return placed;
}

// One frame of level 1 with 100 platforms, each with its rider falling onto it every frame as
// the character does: /1 the platforms run their paths at 3 units/s, /0 they stand still
// (speed 0), the rest of the frame the same.
void BM_MovingPlatforms(benchmark::State& state) {
  sd::LogCapture quiet;
  MoverField field;
  std::string error;
  if (!field.Build(1, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::vector<RiddenPlatform> platforms = PlacePlatforms(100, state.range(0) ? 3.0f : 0.0f);
  constexpr float kFrame = 1.0f / 60;
  for (auto _ : state) {
    for (RiddenPlatform& p : platforms) {
      p.vy -= 30 * kFrame;
      p.rider->Move({0, p.vy * kFrame}, false);
      if (p.rider->collisions.below) p.vy = 0;
    }
    field.engine.Frame(kFrame);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MovingPlatforms)->Arg(0)->Arg(1);

}  // namespace
