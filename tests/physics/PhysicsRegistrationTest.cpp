// Scene data names of the physics components and their fields, read as the loader reads them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "physics/PhysicsTestSupport.h"
#include "platform/physics/ChainCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RegisterPhysicsComponents.h"
#include "support/FromData.h"

namespace sd::test {
namespace {

// Parses the text as JSON and hands it to the named field, returning whether the field took the
// value. A string value needs its own quotes inside the raw literal, as in R"("Kinematic")".
bool Read(Component& c, const char* field, const char* json) {
  return sdtest::ReadField(c, field, Json::parse(json));
}

TEST(PhysicsRegistration, ComponentsAreKnownByTheirDataNamesWithTheirFields) {
  // Registration has to come before the lookups below, which expect each name to be in the
  // registry.
  RegisterPhysicsComponents();
  for (const char* name : {"PhysicsBody", "BoxCollider", "CircleCollider", "PolygonCollider",
                           "EdgeCollider", "ChainCollider", "HingeJoint"})
    EXPECT_NE(TypeRegistry::Instance().Find(name), nullptr) << name;

  PhysicsWorld w;
  SceneObject& o = w.engine.CreateObject("O");
  auto& body = o.AddComponent<PhysicsBody>();
  EXPECT_TRUE(Read(body, "bodyType", R"("Kinematic")"));
  EXPECT_EQ(body.bodyType(), BodyType::Kinematic);
  // A name that is no body type is refused through the return value, not replaced by a default.
  EXPECT_FALSE(Read(body, "bodyType", R"("Floaty")"));
  EXPECT_TRUE(Read(body, "gravityScale", "3"));
  EXPECT_FLOAT_EQ(body.gravityScale(), 3);
  auto& chain = o.AddComponent<ChainCollider>();
  EXPECT_TRUE(Read(chain, "isTrigger", "true"));  // from the collider base
  EXPECT_TRUE(Read(chain, "points", "[[0, 0], [1, 0], [1, 1]]"));
  EXPECT_EQ(chain.points().size(), 3u);
  EXPECT_TRUE(chain.isTrigger());
  auto& hinge = o.AddComponent<HingeJoint>();
  EXPECT_TRUE(Read(hinge, "motor", R"({"motorSpeed": 100, "maxMotorTorque": 50})"));
  EXPECT_TRUE(Read(hinge, "limits", R"({"min": -127, "max": 127})"));
  // The JSON objects fill the joint's structs by key: the motor is compared as speed 100, then
  // torque 50, and the limits as min, then max.
  EXPECT_EQ(hinge.motor(), (JointMotor{100, 50}));
  EXPECT_EQ(hinge.limits(), (JointAngleLimits{-127, 127}));
}

}  // namespace
}  // namespace sd::test
