// Numbers that are not finite never reach the simulation at run time: a body that gets such a
// place is logged and switched off, values that are not finite are refused, and the rest of the
// world goes on.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "physics/PhysicsTestSupport.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/PolygonCollider.h"

namespace sd::test {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

bool FinitePlace(const SceneObject& o) {
  Vec3 p = o.transform().position();
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(o.transform().rotation());
}

TEST(PhysicsNonFiniteTest, ABodyThatLeavesFiniteNumbersIsSwitchedOffAndTheWorldGoesOn) {
  struct Case {
    const char* name;
    std::function<void(SceneObject&)> spoil;
    const char* logged;   // the body is switched off with this warning, or
    const char* refused;  // the value is refused with this one and the body goes on
  };
  const Case cases[] = {
      {"teleported to NaN",
       [](SceneObject& o) {
         o.transform().SetPosition(Vec2{kNaN, 0});
       },
       "was moved to a place that is not a finite number; it is switched off", ""},
      {"teleported to infinity",
       [](SceneObject& o) {
         o.transform().SetPosition(Vec2{0, -kInf});
       },
       "was moved to a place that is not a finite number; it is switched off", ""},
      {"turned to infinity", [](SceneObject& o) { o.transform().SetRotation(kInf); },
       "was moved to a place that is not a finite number; it is switched off", ""},
      {"pushed past float range",
       [](SceneObject& o) {
         auto* b = o.GetComponent<PhysicsBody>();
         b->SetMass(1e-30f);
         b->AddForce({3e38f, 3e38f}, ForceMode::Impulse);
       },
       "left the range of finite numbers; it is switched off", ""},
      {"infinite velocity",
       [](SceneObject& o) {
         o.GetComponent<PhysicsBody>()->SetVelocity({kInf, 0});
       },
       "", "velocity that is not a finite number"},
      {"NaN force",
       [](SceneObject& o) {
         o.GetComponent<PhysicsBody>()->AddForce({kNaN, 0});
       },
       "", "force that is not a finite number"},
      {"infinite torque", [](SceneObject& o) { o.GetComponent<PhysicsBody>()->AddTorque(kInf); },
       "", "torque that is not a finite number"},
      {"infinite mass", [](SceneObject& o) { o.GetComponent<PhysicsBody>()->SetMass(kInf); }, "",
       "mass that is not a finite number"},
      {"negative drag", [](SceneObject& o) { o.GetComponent<PhysicsBody>()->SetLinearDrag(-1); },
       "", "drag that is below 0 or not a finite number"},
      {"NaN gravity scale",
       [](SceneObject& o) { o.GetComponent<PhysicsBody>()->SetGravityScale(kNaN); }, "",
       "gravity scale that is not a finite number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld w;
    LogCapture log;
    w.Box("Ground", {0, -5}, {40, 1});
    SceneObject& bad = w.DynamicBox("Bad", {0, 0}, {1, 1});
    SceneObject& other = w.DynamicBox("Other", {5, 0}, {1, 1});
    w.Step(2);
    c.spoil(bad);
    w.Step(30);
    auto* body = bad.GetComponent<PhysicsBody>();
    if (*c.logged) {
      EXPECT_TRUE(
          log.Contains(LogLevel::Warning, std::string("PHYSICS: the body of \"Bad\" ") + c.logged))
          << log.Dump();
      EXPECT_FALSE(body->simulated());
      EXPECT_TRUE(std::isfinite(body->position().x) && std::isfinite(body->position().y));
    } else {
      EXPECT_TRUE(
          log.Contains(LogLevel::Warning, std::string("PHYSICS: \"Bad\" ignores a ") + c.refused))
          << log.Dump();
      EXPECT_TRUE(body->simulated());
      EXPECT_TRUE(FinitePlace(bad));
      EXPECT_LT(bad.transform().position().y, -0.5f) << "it still falls";
    }
    EXPECT_LT(other.transform().position().y, -0.5f) << "the rest of the world goes on";
    EXPECT_TRUE(FinitePlace(other));
  }
}

TEST(PhysicsNonFiniteTest, ABodyCreatedAtAPlaceThatIsNotFiniteStartsSwitchedOff) {
  PhysicsWorld w;
  LogCapture log;
  SceneObject& o = w.engine.CreateObject("Lost");
  o.transform().SetPosition(Vec2{kInf, kNaN});
  auto& body = o.AddComponent<PhysicsBody>();
  o.AddComponent<BoxCollider>().SetSize({1, 1});
  SceneObject& wall = w.Box("Wall", {kNaN, 0}, {1, 1});
  w.Step(10);
  EXPECT_FALSE(body.simulated());
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "PHYSICS: the body of \"Lost\" is not at a finite position; it is "
                           "switched off"))
      << log.Dump();
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "PHYSICS: the body of \"Wall\" is not at a finite position; it is "
                           "switched off"));
  // Back at a finite place and switched on, it moves again.
  o.transform().SetPosition(Vec2{0, 0});
  body.SetSimulated(true);
  w.Step(30);
  EXPECT_LT(o.transform().position().y, -0.5f);
  (void)wall;
}

// Found by fuzzing the scene reader: finite sizes whose area or inertia is no float any more made
// the simulation assert while summing a body's mass.
TEST(PhysicsNonFiniteTest, ShapesTooLargeForTheMassSumsCollideWithNothing) {
  struct Case {
    const char* name;
    std::function<void(SceneObject&)> add;
  };
  const Case cases[] = {
      {"thin box of float size",
       [](SceneObject& o) {
         o.AddComponent<BoxCollider>().SetSize({3.4e38f, 1e-30f});
       }},
      {"circle of float radius",
       [](SceneObject& o) { o.AddComponent<CircleCollider>().SetRadius(3e38f); }},
      {"box of a few million units",
       [](SceneObject& o) {
         o.AddComponent<BoxCollider>().SetSize({5e6f, 1});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld w;
    LogCapture log;
    SceneObject& o = w.engine.CreateObject("Huge");
    o.AddComponent<PhysicsBody>();
    c.add(o);
    SceneObject& other = w.DynamicBox("Other", {5, 0}, {1, 1});
    w.Step(10);
    bool warned = false;
    for (const auto& line : log.lines())
      warned |= line.text.find(
                    " on \"Huge\" reaches further than 1000000 units from its body's "
                    "origin; it collides with nothing") != std::string::npos;
    EXPECT_TRUE(warned) << log.Dump();
    EXPECT_LT(other.transform().position().y, -0.1f) << "the rest of the world goes on";
  }
  // A static polygon may not be that large either (found by fuzzing: the simulation's hull
  // building asserted on one); a static circle may.
  {
    PhysicsWorld w;
    SceneObject& o = w.Box("Plank", {0, 0}, {1, 1});
    o.GetComponent<BoxCollider>()->SetSize({5e6f, 1});
    w.Step(2);
    EXPECT_EQ(Physics::OverlapPoint({0, 0}, LayerMask::Everything()), nullptr);
  }
  // A static shape may be that large; turned dynamic, it collides with nothing.
  PhysicsWorld w;
  SceneObject& o = w.engine.CreateObject("Huge");
  auto& body = o.AddComponent<PhysicsBody>();
  body.SetBodyType(BodyType::Static);
  o.AddComponent<CircleCollider>().SetRadius(3e38f);
  w.Step(2);
  EXPECT_EQ(Physics::OverlapPoint({1e30f, 0}, LayerMask::Everything()),
            o.GetComponent<CircleCollider>());
  body.SetBodyType(BodyType::Dynamic);
  w.Step(2);
  EXPECT_EQ(Physics::OverlapPoint({1e30f, 0}, LayerMask::Everything()), nullptr);
}

// Found by fuzzing the scene reader: for a small shape far off its body's origin, the
// simulation's float sums of inertia cancel out to nothing (and it asserted, also when the body
// later lost a shape). The body's mass is summed apart from the simulation; such a body falls but
// does not turn.
TEST(PhysicsNonFiniteTest, AShapeFarOffItsBodysOriginNeitherAssertsNorStopsTheBody) {
  PhysicsWorld w;
  SceneObject& o = w.DynamicBox("Crate", {0, 0}, {2, 1});
  o.GetComponent<PhysicsBody>()->SetMass(4);
  SceneObject& wheel = w.engine.CreateObject("Wheel");
  wheel.transform().SetParent(&o.transform(), false);
  wheel.transform().SetLocalPosition({5e5f, -0.5f, 0});
  wheel.AddComponent<CircleCollider>().SetRadius(5.3f);
  w.Step(10);
  EXPECT_LT(o.transform().position().y, -0.1f);
  EXPECT_FLOAT_EQ(o.GetComponent<PhysicsBody>()->mass(), 4);
  Destroy(o.GetComponent<PhysicsBody>());  // its shapes go to bodies of their own
  w.Step(2);
  EXPECT_NE(Physics::OverlapPoint({5e5f, -0.5f}, LayerMask::Everything()), nullptr);
}

// Found by fuzzing the scene reader: a triangle far thinner than it is long has no area in float
// arithmetic (the simulation asserted building it), on a body of any type.
TEST(PhysicsNonFiniteTest, ASliverBeyondFloatPrecisionCollidesWithNothing) {
  for (BodyType type : {BodyType::Static, BodyType::Kinematic}) {
    PhysicsWorld w;
    LogCapture log;
    SceneObject& o = w.engine.CreateObject("Sliver");
    o.AddComponent<PhysicsBody>().SetBodyType(type);
    o.AddComponent<PolygonCollider>().SetPoints({{0, 0}, {1, 0}, {9e5f, 1}});
    SceneObject& thin = w.Box("Thin", {0, 5}, {1000, 0.01f});
    w.Step(2);
    bool warned = false;
    for (const auto& line : log.lines())
      warned |= line.text.find(" on \"Sliver\" has no area") != std::string::npos;
    EXPECT_TRUE(warned) << log.Dump();
    EXPECT_EQ(Physics::OverlapPoint({400, 5}, LayerMask::Everything()),
              thin.GetComponent<BoxCollider>())
        << "a long thin box still collides";
  }
}

}  // namespace
}  // namespace sd::test
