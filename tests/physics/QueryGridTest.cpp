// The query grid against the simulation's own ray cast: the same nearest hits for random rays
// over a random level of turned boxes and circles, static and moving.
#include <gtest/gtest.h>

#include <random>

#include "physics/PhysicsTestSupport.h"
#include "platform/physics/WorldState.h"

namespace sd::test {
namespace {

class Nearest : public b2RayCastCallback {
 public:
  float ReportFixture(b2Fixture*, const b2Vec2&, const b2Vec2&, float f) override {
    fraction = f;
    return f;
  }
  float fraction = -1;
};

TEST(QueryGrid, NearestHitsMatchTheSimulationsOwnRayCast) {
  PhysicsWorld w;
  Physics::SetQueriesStartInColliders(false);  // the simulation's cast has no inside hits
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> pos(-40, 40), size(0.2f, 6), angle(0, 360);
  for (int i = 0; i < 300; ++i) {
    SceneObject& o = w.engine.CreateObject("S");
    o.transform().SetPosition({pos(rng), pos(rng)});
    o.transform().SetRotation(angle(rng));
    if (i % 3 == 0)
      o.AddComponent<CircleCollider>().SetRadius(size(rng) / 2);
    else
      o.AddComponent<BoxCollider>().SetSize({size(rng), size(rng) / 3});
    if (i % 10 == 0) o.AddComponent<PhysicsBody>();  // some fall through the step below
  }
  w.Step(20);
  b2World& world = w.engine.GetSystem<PhysicsSystem>()->state().world;
  int hits = 0;
  for (int i = 0; i < 2000; ++i) {
    Vec2 from{pos(rng), pos(rng)};
    Vec2 dir = Vec2::FromAngle(angle(rng));
    float length = i % 2 ? 3.0f : 60.0f;
    RaycastHit ours = Physics::Raycast(from, dir, length, LayerMask::Everything());
    Nearest raw;
    world.RayCast(&raw, {from.x, from.y}, {from.x + dir.x * length, from.y + dir.y * length});
    ASSERT_EQ(static_cast<bool>(ours), raw.fraction >= 0) << "ray " << i;
    if (!ours) continue;
    ++hits;
    EXPECT_NEAR(ours.fraction, raw.fraction, 1e-4f) << "ray " << i;
  }
  EXPECT_GT(hits, 300);  // the level is dense enough for the comparison to mean something
}

// Shapes far out or of enormous size (finite, as data may hold them) are binned in bounded time
// and found by every kind of query; a query box of enormous size reads every shape once.
TEST(QueryGrid, FarAndEnormousShapesAreFoundWithoutWalkingTheirCells) {
  struct Case {
    const char* name;
    Vec2 position;
    Vec2 size;
    bool coversSmall;  // overlaps the small box at (5, 5)
  };
  // (A box keeps within a million units of its origin; far out, its size must stay well above the
  // spacing of floats there.)
  const Case cases[] = {
      {"far out", {3e10f, -3e10f}, {1e5f, 1e5f}, false},
      {"enormous at the origin", {0, 0}, {1e6f, 1e6f}, true},
      {"long and thin", {10, 10}, {1e5f, 1}, false},
      {"beyond the cell range", {-1e9f, 1e9f}, {2e4f, 2e4f}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld w;
    SceneObject& small = w.Box("Small", {5, 5}, {1, 1});
    SceneObject& shape = w.Box("Shape", c.position, c.size);
    w.Step(2);
    Collider* collider = shape.GetComponent<BoxCollider>();
    EXPECT_EQ(Physics::OverlapPoint(c.position, LayerMask::Everything()), collider);
    auto all = Physics::OverlapBoxAll({0, 0}, {3e38f, 3e38f}, 0, LayerMask::Everything());
    EXPECT_EQ(all.size(), 2u);
    // A ray from inside reports the shape it starts in.
    RaycastHit hit = Physics::Raycast(c.position, {0, -1}, 1, LayerMask::Everything());
    EXPECT_EQ(hit.collider, collider);
    EXPECT_EQ(Physics::OverlapBoxAll({5, 5}, {0.5f, 0.5f}, 0, LayerMask::Everything()).size(),
              c.coversSmall ? 2u : 1u);
    EXPECT_NE(Physics::OverlapPoint({5, 5}, LayerMask::Everything()), nullptr);
    (void)small;
  }
}

}  // namespace
}  // namespace sd::test
