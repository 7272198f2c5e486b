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

}  // namespace
}  // namespace sd::test
