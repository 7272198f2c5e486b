// Ray, line, shape casts and overlap tests with layer masks.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "physics/PhysicsTestSupport.h"
#include "platform/core/Log.h"
#include "platform/physics/ChainCollider.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/PolygonCollider.h"

namespace sd::test {
namespace {

// Three walls across the +x axis at x = 2, 4 and 6, the middle one on layer 7.
struct Walls : PhysicsWorld {
  // Each wall is 0.5 wide, so the faces towards the origin lie at x = 1.75, 3.75 and 5.75 and the
  // far faces at 2.25, 4.25 and 6.25; the distances expected below come from these. The step at
  // the end is needed because queries see shapes only where the last step or sync left them.
  Walls() {
    Box("Near", {2, 0}, {0.5f, 4}, 0);
    Box("Masked", {4, 0}, {0.5f, 4}, 7);
    Box("Far", {6, 0}, {0.5f, 4}, 0);
    Step();
  }
};

TEST(PhysicsQueries, RaycastAllReturnsHitsNearestFirstAndLeavesOutMaskedLayers) {
  Walls w;
  // The mask has every bit set but bit 7, so the wall at x = 4 drops out and two hits remain.
  auto hits = Physics::RaycastAll({0, 0}, {1, 0}, 10, LayerMask{~(1u << 7)});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider->name(), "Near");
  EXPECT_EQ(hits[1].collider->name(), "Far");
  EXPECT_NEAR(hits[0].distance, 1.75f, 1e-4);
  EXPECT_NEAR(hits[0].point.x, 1.75f, 1e-4);
  EXPECT_NEAR(hits[0].normal.x, -1, 1e-4);
  // The fraction is the distance over the ray's length: 1.75 / 10 = 0.175.
  EXPECT_NEAR(hits[0].fraction, 0.175f, 1e-4);
  EXPECT_NEAR(hits[1].distance, 5.75f, 1e-4);

  auto all = Physics::RaycastAll({0, 0}, {1, 0}, 10, LayerMask::Everything());
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1].collider->name(), "Masked");
  // Built in the other order in the world, still sorted by distance.
  auto back = Physics::RaycastAll({8, 0}, {-1, 0});
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0].collider->name(), "Far");
  EXPECT_EQ(back[2].collider->name(), "Near");
}

TEST(PhysicsQueries, RaycastFirstHitRespectsMaskAndDistance) {
  Walls w;
  // The ray starts in the gap between the first two walls (2.25 to 3.75), so the wall behind it
  // plays no part.
  EXPECT_EQ(Physics::Raycast({3, 0}, {1, 0}).collider->name(), "Masked");
  EXPECT_EQ(Physics::Raycast({3, 0}, {1, 0}, 10, LayerMask::Of(0)).collider->name(), "Far");
  // The ray ends at x = 3.5, short of the face at 3.75. This and the three lines below rely on a
  // hit converting to false when nothing was struck.
  EXPECT_FALSE(Physics::Raycast({3, 0}, {1, 0}, 0.5f));
  EXPECT_FALSE(Physics::Raycast({0, 0}, {0, 0}));      // no direction
  EXPECT_FALSE(Physics::Raycast({0, 0}, {1, 0}, -1));  // negative length
  EXPECT_FALSE(Physics::Raycast({NAN, 0}, {1, 0}));
  // The default ray-cast layers leave out "Ignore Raycast".
  w.Box("Ignored", {1, 0}, {0.2f, 4}, 2);
  // Without this step the new wall would not be in the queries yet, and the check below would pass
  // whatever its layer.
  w.Step();
  EXPECT_EQ(Physics::Raycast({0, 0}, {1, 0}).collider->name(), "Near");
}

TEST(PhysicsQueries, RayStartingInsideAColliderHitsItAtDistanceZero) {
  Walls w;
  // The start is the centre of the first wall, which spans 1.75 to 2.25.
  auto hit = Physics::Raycast({2, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->name(), "Near");
  EXPECT_EQ(hit.distance, 0);
  // No surface is crossed at the start, so the normal expected is the reverse of the ray's
  // direction.
  EXPECT_NEAR(hit.normal.x, -1, 1e-6);
  auto all = Physics::RaycastAll({2, 0}, {1, 0}, 10, LayerMask::Everything());
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].distance, 0);
  // The switch is shared by all queries, not held by the world; PhysicsWorld puts it back when the
  // test ends. With it off, the same ray leaves out the wall it starts in and reports the next
  // one.
  Physics::SetQueriesStartInColliders(false);
  EXPECT_EQ(Physics::Raycast({2, 0}, {1, 0}).collider->name(), "Masked");
}

TEST(PhysicsQueries, LinecastStopsAtItsEnd) {
  Walls w;
  EXPECT_EQ(Physics::Linecast({0, 0}, {3, 0}).collider->name(), "Near");
  // The line ends 0.25 before the first face at 1.75.
  EXPECT_FALSE(Physics::Linecast({0, 0}, {1.5f, 0}));
  // x = 5 lies between the second wall's far face (4.25) and the third wall's near face (5.75), so
  // two walls are crossed.
  EXPECT_EQ(Physics::LinecastAll({0, 0}, {5, 0}).size(), 2u);
}

TEST(PhysicsQueries, TriggersAreHitUnlessSwitchedOff) {
  PhysicsWorld w;
  w.Box("Coin", {2, 0}, {1, 1}).GetComponent<BoxCollider>()->SetTrigger(true);
  w.Step();
  EXPECT_TRUE(Physics::Raycast({0, 0}, {1, 0}));
  // The switch takes effect at once, without a step, and covers overlap tests as well as rays.
  Physics::SetQueriesHitTriggers(false);
  EXPECT_FALSE(Physics::Raycast({0, 0}, {1, 0}));
  EXPECT_EQ(Physics::OverlapCircle({2, 0}, 1), nullptr);
}

TEST(PhysicsQueries, OverlapCircleRespectsLayers) {
  PhysicsWorld w;
  const int ground = 12, enemy = 7;
  w.Box("Ground", {0, -1}, {10, 1}, ground);
  w.Box("Enemy", {1, 0}, {0.5f, 0.5f}, enemy);
  w.Step();
  // The ground's top is at y = -1 + 0.5 = -0.5. A radius of 0.6 reaches down to -0.6 and touches
  // it, while 0.4 stops at -0.4.
  Collider* g = Physics::OverlapCircle({0, 0}, 0.6f, LayerMask::Of(ground));
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->name(), "Ground");
  EXPECT_EQ(Physics::OverlapCircle({0, 0}, 0.4f, LayerMask::Of(ground)), nullptr);  // too small
  EXPECT_EQ(Physics::OverlapCircle({1, 0}, 0.3f, LayerMask::Of(ground)), nullptr);  // wrong layer
  EXPECT_EQ(Physics::OverlapCircleAll({0.5f, 0}, 1, LayerMask::Everything()).size(), 2u);
  EXPECT_EQ(Physics::OverlapCircleAll({0.5f, 0}, 1, LayerMask::Of(enemy)).size(), 1u);
  // A negative radius finds nothing instead of being taken as its absolute value.
  EXPECT_EQ(Physics::OverlapCircle({0, 0}, -1), nullptr);
}

TEST(PhysicsQueries, OverlapPointAndBox) {
  PhysicsWorld w;
  w.Box("A", {0, 0}, {1, 1});
  w.Box("B", {3, 0}, {1, 1});
  w.Step();
  ASSERT_NE(Physics::OverlapPoint({0.4f, 0.4f}), nullptr);
  EXPECT_EQ(Physics::OverlapPoint({0.6f, 0}), nullptr);
  // The box spans x = -0.1 to 3.1 and so reaches into A (up to 0.5) and B (from 2.5). At a width
  // of 1.8 it spans 0.6 to 2.4 and fits in the gap between them.
  EXPECT_EQ(Physics::OverlapBoxAll({1.5f, 0}, {3.2f, 0.5f}, 0).size(), 2u);
  EXPECT_EQ(Physics::OverlapBoxAll({1.5f, 0}, {1.8f, 0.5f}, 0).size(), 0u);
  // Turned 90 degrees the long box reaches neither.
  EXPECT_EQ(Physics::OverlapBox({1.5f, 0}, {3.2f, 0.5f}, 90), nullptr);
  EXPECT_EQ(Physics::OverlapBox({0, 0}, {0, 1}, 0), nullptr);  // no area
}

TEST(PhysicsQueries, CircleAndBoxCastFindTheFirstColliderInTheirPath) {
  Walls w;
  auto c = Physics::CircleCast({0, 0}, 0.5f, {1, 0}, 10, LayerMask::Everything());
  ASSERT_TRUE(c);
  EXPECT_EQ(c.collider->name(), "Near");
  // The distance is how far the circle's centre travels: it touches the face at 1.75 when the
  // centre is at 1.75 - 0.5 = 1.25. The tolerance is wider than the one used for rays.
  EXPECT_NEAR(c.distance, 1.25f, 0.03f);
  EXPECT_LT(c.normal.x, -0.9f);
  // The box starts across x = 2.5 to 3.5, clear of the first wall, and the mask lets it pass the
  // second. It meets the face at 5.75 with its centre at 5.25, which is 2.25 from the start.
  auto b = Physics::BoxCast({3, 0}, {1, 1}, 0, {1, 0}, 10, LayerMask::Of(0));
  ASSERT_TRUE(b);
  EXPECT_EQ(b.collider->name(), "Far");
  EXPECT_NEAR(b.distance, 2.25f, 0.03f);
  // Distance 0 is an overlap test at the origin.
  EXPECT_EQ(Physics::CircleCast({2, 3}, 1, {1, 0}, 0).collider->name(), "Near");
  // The circle covers x = -1 to 1 and does not move, so the wall from 1.75 on stays out of reach
  // although the direction points at it.
  EXPECT_FALSE(Physics::CircleCast({0, 3}, 1, {1, 0}, 0));
  EXPECT_EQ(Physics::CircleCastAll({0, 0}, 0.5f, {1, 0}, 10, LayerMask::Everything()).size(), 3u);
}

TEST(PhysicsQueries, EveryShapeKindIsHitWhereItsOutlineIs) {
  // The shapes are stacked 5 units apart so that a downward ray of length 3, started just above
  // one of them, cannot reach the next.
  PhysicsWorld w;
  SceneObject& circle = w.engine.CreateObject("Circle");
  circle.transform().SetPosition({0, 5});
  circle.AddComponent<CircleCollider>().SetRadius(1);
  SceneObject& concave = w.engine.CreateObject("Concave");  // an L shape
  concave.transform().SetPosition({0, 10});
  // The points are local to the object at y = 10: the lower arm's top is at 11 and the upper arm's
  // at 12. An outline that bends inwards must not be filled out to its hull, or the notch check
  // below would find a collider.
  concave.AddComponent<PolygonCollider>().SetPoints(
      {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  SceneObject& edge = w.engine.CreateObject("Edge");
  edge.transform().SetPosition({0, 15});
  edge.AddComponent<EdgeCollider>().SetPoints({{-1, 0}, {1, 0}});
  SceneObject& chain = w.engine.CreateObject("Chain");
  chain.transform().SetPosition({0, 20});
  chain.AddComponent<ChainCollider>().SetPoints({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
  w.Step();
  auto down = [](float x, float y) { return Physics::Raycast({x, y}, {0, -1}, 3); };
  EXPECT_NEAR(down(0, 7).point.y, 6, 1e-3);
  EXPECT_NEAR(down(1.5f, 13).point.y, 11, 1e-3);             // the L's lower arm
  EXPECT_NEAR(down(0.5f, 13).point.y, 12, 1e-3);             // its upper arm
  EXPECT_EQ(Physics::OverlapPoint({1.5f, 11.5f}), nullptr);  // the notch is empty
  EXPECT_NEAR(down(0.3f, 16).point.y, 15, 1e-3);
  EXPECT_NEAR(down(0, 22).point.y, 21, 1e-3);
  // The chain is an outline: a ray from inside hits its far side, a point inside is outside it.
  EXPECT_NEAR(Physics::Raycast({0, 20}, {1, 0}, 3).point.x, 1, 1e-3);
  // The ray runs from y = 23 to 17 and crosses the chain's outline at 21 and again at 19, yet the
  // collider is listed once.
  EXPECT_EQ(Physics::RaycastAll({0, 23}, {0, -1}, 6).size(), 1u);  // one hit per collider
}

TEST(PhysicsQueries, BoundsFollowTheTransformAtOnce) {
  PhysicsWorld w;
  SceneObject& o = w.Box("Box", {0, 0}, {2, 1});
  o.GetComponent<BoxCollider>()->SetOffset({1, 0});
  o.transform().SetPosition({5, 5});
  o.transform().SetLocalScale({2, 1, 1});
  // There is no step before this read, so the bounds must come from the transform and the
  // collider's fields. The centre is at 5 + 1 * 2 = 7 and the half width is 1 * 2 = 2, which puts
  // the left edge at 5.
  Rect b = o.GetComponent<BoxCollider>()->bounds();
  EXPECT_NEAR(b.x, 5, 1e-5);  // offset 1 and half width 1, both scaled by 2
  EXPECT_NEAR(b.width, 4, 1e-5);
  EXPECT_NEAR(b.y, 4.5f, 1e-5);
  EXPECT_NEAR(b.height, 1, 1e-5);
  // The shape follows the scale change at the next step.
  w.Step();
  // The scaled box ends at x = 9. Without the scale it would end at 7, so this point is found only
  // once the new scale has reached the shape.
  EXPECT_NE(Physics::OverlapPoint({8.8f, 5}), nullptr);
}

}  // namespace
}  // namespace sd::test

namespace sd::test {
namespace {

// Queries see shapes where the last step (or SyncTransforms) left them, whatever moved them.
TEST(PhysicsQueries, QueriesFollowMovingAndMovedColliders) {
  PhysicsWorld w;
  SceneObject& box = w.DynamicBox("Falling", {0, 10}, {1, 1});
  SceneObject& wall = w.Box("Wall", {5, 0}, {1, 1});
  w.Step();
  auto down = [] { return Physics::Raycast({0, 20}, {0, -1}, 40); };
  float y0 = down().point.y;
  w.Step(30);
  EXPECT_LT(down().point.y, y0 - 1);  // the falling box is hit lower down
  // The ray meets the box's top face, half its height above the centre, so the query and the
  // transform must agree on where the box is.
  EXPECT_NEAR(down().point.y, box.transform().position().y + 0.5f, 1e-3);

  wall.transform().SetPosition({50, 0});              // a static collider moved in code
  EXPECT_NE(Physics::OverlapPoint({5, 0}), nullptr);  // not yet synced
  Physics::SyncTransforms();
  EXPECT_EQ(Physics::OverlapPoint({5, 0}), nullptr);
  EXPECT_NE(Physics::OverlapPoint({50, 0}), nullptr);

  box.GetComponent<PhysicsBody>()->SetSimulated(false);  // out of the simulation, out of queries
  // The wall now stands at x = 50, so nothing else is left in the ray's path at x = 0.
  EXPECT_FALSE(down());
}

TEST(PhysicsQueries, LongRaysAndRaysOutsideTheLevel) {
  PhysicsWorld w;
  w.Box("Far", {900, -300}, {2, 2});
  w.Box("Near", {0, 0}, {1, 1});
  w.Step();
  Vec2 dir = Vec2{900, -300}.Normalized();
  auto hit = Physics::Raycast({0, 0}, dir, Physics::kInfinity, LayerMask::Everything());
  EXPECT_EQ(hit.collider->name(), "Near");  // starts inside it
  // The ray starts at x = 2, outside the near box (which ends at 0.5), and is aimed at the far
  // box's centre. It arrives at the left face at about y = -299.7, within the box's -301 to -299.
  auto all = Physics::RaycastAll({2, 0}, (Vec2{900, -300} - Vec2{2, 0}).Normalized());
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].collider->name(), "Far");
  EXPECT_NEAR(all[0].point.x, 899, 1e-2);  // the box's left face, nearly 1000 units away
  EXPECT_NEAR(all[0].distance, Vec2::Distance({2, 0}, all[0].point), 1e-2);
  EXPECT_FALSE(Physics::Raycast({0, 5000}, {1, 0}));
  EXPECT_FALSE(Physics::Raycast({-5000, 5000}, {0, -1}, 100));
}

TEST(PhysicsSettings, LoadsTheMatrixByLayerNamesAndRejectsBadDataWhole) {
  PhysicsWorld w;
  // The names must be set before loading, because the matrix below looks its layers up by name.
  Layers::SetName(6, "Player");
  Layers::SetName(10, "Enemy Fire");
  std::string error;
  ASSERT_TRUE(Physics::LoadSettings(
      nlohmann::json::parse(R"({"gravity": [0, -20], "queriesHitTriggers": false,
        "collisionMatrix": {"ignore": [["Player", "Enemy Fire"], [6, 6]]}})"),
      error))
      << error;
  // The pair was given as 6 and 10 and is read here as 10 and 6: the order of the two layers does
  // not matter.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 6));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(6, 6));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(6, 0));
  EXPECT_EQ(Physics::gravity(), (Vec2{0, -20}));
  EXPECT_FALSE(Physics::queriesHitTriggers());

  struct Bad {
    const char* json;
    const char* error;
  };
  // These run after a good load, so the values from that load show whether a refused one changed
  // anything. Each text must match exactly, both as returned and as logged behind its prefix.
  for (Bad bad :
       {Bad{R"({"collisionMatrix": {"ignore": [["Player", "Nobody"]]}})",
            "unknown layer \"Nobody\""},
        Bad{R"({"collisionMatrix": {"ignore": [["Player"]]}})",
            "each \"ignore\" entry must be a pair of layers, not [\"Player\"]"},
        Bad{R"({"collisionMatrix": {"ignore": [[0, 40]]}})", "layer 40 is out of range (0 to 31)"},
        Bad{R"({"gravity": "down"})", "\"gravity\" must be [x, y]"},
        Bad{R"([1, 2])", "physics settings must be an object"}}) {
    LogCapture log;
    EXPECT_FALSE(Physics::LoadSettings(nlohmann::json::parse(bad.json), error)) << bad.json;
    EXPECT_EQ(error, bad.error);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             std::string("PHYSICS: project settings not applied: ") + bad.error));
    // Nothing of the bad data was applied.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 6));
    EXPECT_EQ(Physics::gravity(), (Vec2{0, -20}));
  }
  // Layer names are kept apart from the physics settings that PhysicsWorld resets, so they are put
  // back here for the tests that follow.
  Layers::ResetToDefaults();
}

TEST(PhysicsSettings, OutOfRangeLayerIndexIsAnErrorNotACrash) {
  PhysicsWorld w;
  LogCapture log;
  // Layers run from 0 to 31, so 32 is the first index past the end. Setting it logs an error, and
  // reading it back answers false.
  Physics::IgnoreLayerCollision(3, 32);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "PHYSICS: layer 32 is out of range (0 to 31)"));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 32));
}

}  // namespace
}  // namespace sd::test
