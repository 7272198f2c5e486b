// Physics benchmarks: ray casts against a level of static boxes, and one simulation step of a
// settled pile of dynamic boxes through the physics system beside the same world built straight
// on the simulation library (the baseline of the same run).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/WorldState.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 150;

// Platforms on a grid, as a long level has them: 1.5 x 0.5 boxes every 3 units.
void BuildLevel(sd::Engine& engine, int boxes) {
  int columns = 50;
  for (int i = 0; i < boxes; ++i) {
    sd::SceneObject& o = engine.CreateObject("Platform");
    o.transform().SetPosition(
        {static_cast<float>(i % columns) * 3, static_cast<float>(i / columns) * 3});
    o.AddComponent<sd::BoxCollider>().SetSize({1.5f, 0.5f});
  }
}

// Rays in random directions from random points over the level (fixed seed).
std::vector<std::pair<sd::Vec2, sd::Vec2>> MakeRays(int boxes) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(0, 150), y(0, static_cast<float>(boxes) / 50 * 3),
      a(0, 360);
  std::vector<std::pair<sd::Vec2, sd::Vec2>> rays(4096);
  for (auto& r : rays) r = {{x(rng), y(rng)}, sd::Vec2::FromAngle(a(rng))};
  return rays;
}

// The simulation library's own world query, for the layer's overhead.
class NearestHit : public b2RayCastCallback {
 public:
  float ReportFixture(b2Fixture*, const b2Vec2&, const b2Vec2&, float fraction) override {
    hit = true;
    return fraction;
  }
  bool hit = false;
};

enum class Through { Physics, RawWorld };

void CastRays(benchmark::State& state, float length, Through through) {
  sd::Engine engine;
  auto& physics = engine.AddSystem(std::make_unique<sd::PhysicsSystem>());
  int boxes = static_cast<int>(state.range(0));
  BuildLevel(engine, boxes);
  engine.Frame(kStep);
  b2World& world = physics.state().world;
  std::vector<std::pair<sd::Vec2, sd::Vec2>> rays = MakeRays(boxes);
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    const auto& [origin, dir] = rays[i++ & 4095];
    if (through == Through::Physics) {
      sd::RaycastHit hit = sd::Physics::Raycast(origin, dir, length);
      hits += hit ? 1 : 0;
      benchmark::DoNotOptimize(hit);
    } else {
      NearestHit cb;
      b2Vec2 p{origin.x, origin.y};
      world.RayCast(&cb, p, p + length * b2Vec2{dir.x, dir.y});
      hits += cb.hit ? 1 : 0;
      benchmark::DoNotOptimize(cb.hit);
    }
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["hitRatio"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

// Rays as the collision solver and the ground and wall probes cast them: up to a unit long.
void BM_RayCast(benchmark::State& state) {
  CastRays(state, 1, Through::Physics);
}
void BM_RawRayCast(benchmark::State& state) {
  CastRays(state, 1, Through::RawWorld);
}
// Long rays (lasers, line-of-sight checks): 10 units across several platforms.
void BM_RayCastLong(benchmark::State& state) {
  CastRays(state, 10, Through::Physics);
}
void BM_RawRayCastLong(benchmark::State& state) {
  CastRays(state, 10, Through::RawWorld);
}
BENCHMARK(BM_RayCast)->Arg(2000);
BENCHMARK(BM_RawRayCast)->Arg(2000);
BENCHMARK(BM_RayCastLong)->Arg(2000);
BENCHMARK(BM_RawRayCastLong)->Arg(2000);

// 300 boxes in three rows on a wide ground, left to settle; sleeping is off so that every step
// does the same work (a resting pile with all its contacts).
struct Pile {
  static constexpr int kColumns = 100;
  static sd::Vec2 Place(int i) {
    return {static_cast<float>(i % kColumns) * 1.2f - 60,
            1.0f + static_cast<float>(i / kColumns) * 1.1f};
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  sd::Engine engine;
  auto& physics = engine.AddSystem(std::make_unique<sd::PhysicsSystem>());
  physics.state().world.SetAllowSleeping(false);
  sd::SceneObject& ground = engine.CreateObject("Ground");
  ground.AddComponent<sd::BoxCollider>().SetSize({200, 1});
  for (int i = 0; i < state.range(0); ++i) {
    sd::SceneObject& o = engine.CreateObject("Box");
    o.transform().SetPosition(Pile::Place(i));
    o.AddComponent<sd::PhysicsBody>();
    o.AddComponent<sd::BoxCollider>();
  }
  for (int i = 0; i < kSettleSteps; ++i) physics.FixedStep(kStep);
  for (auto _ : state) physics.FixedStep(kStep);
  state.counters["contacts"] = static_cast<double>(physics.contactPairCount());
}
BENCHMARK(BM_PhysicsStep)->Arg(300);

void BM_RawBox2DStep(benchmark::State& state) {
  b2World world({0, -9.81f});
  world.SetAllowSleeping(false);
  b2BodyDef groundDef;
  b2Body* ground = world.CreateBody(&groundDef);
  b2PolygonShape groundBox;
  groundBox.SetAsBox(100, 0.5f);
  b2FixtureDef gf;
  gf.shape = &groundBox;
  gf.friction = 0.4f;
  ground->CreateFixture(&gf);
  b2PolygonShape box;
  box.SetAsBox(0.5f, 0.5f);
  for (int i = 0; i < state.range(0); ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    sd::Vec2 p = Pile::Place(i);
    def.position = {p.x, p.y};
    def.angularDamping = 0.05f;
    b2FixtureDef fd;
    fd.shape = &box;
    fd.density = 1;
    fd.friction = 0.4f;
    world.CreateBody(&def)->CreateFixture(&fd);
  }
  for (int i = 0; i < kSettleSteps; ++i) world.Step(kStep, 8, 3);
  for (auto _ : state) world.Step(kStep, 8, 3);
  state.counters["contacts"] = static_cast<double>(world.GetContactCount());
}
BENCHMARK(BM_RawBox2DStep)->Arg(300);

}  // namespace
