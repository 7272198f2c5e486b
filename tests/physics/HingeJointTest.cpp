// Hinge joints: a motor drives the joint angle until its limit holds it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "physics/PhysicsTestSupport.h"
#include "platform/core/Log.h"
#include "platform/physics/HingeJoint.h"

namespace sd::test {
namespace {

struct Pendulum : PhysicsWorld {
  Pendulum() {
    SceneObject& o = engine.CreateObject("Spike");
    o.transform().SetPosition({0, -2});
    o.AddComponent<PhysicsBody>();
    o.AddComponent<BoxCollider>().SetSize({0.5f, 4});
    hinge = &o.AddComponent<HingeJoint>();
    hinge->anchor = {0, 2};  // the top end, at the world origin
  }
  HingeJoint* hinge;
};

TEST(HingeJoint, MotorSwingsUntilTheLimitInEitherDirection) {
  struct Case {
    float speed, expected;
  };
  for (Case c : {Case{90, 45}, Case{-90, -30}}) {
    Pendulum p;
    p.hinge->SetLimits({-30, 45});
    p.hinge->SetUseLimits(true);
    p.hinge->SetMotor({c.speed, 1000});
    p.hinge->SetUseMotor(true);
    p.Step(40);
    EXPECT_TRUE(p.hinge->isConnected());
    EXPECT_NEAR(p.hinge->jointAngle(), c.expected, 1.5f) << c.speed;
    p.Step(60);  // it stays at the limit, pushed by the motor
    EXPECT_NEAR(p.hinge->jointAngle(), c.expected, 1.5f) << c.speed;
    // The hinge point holds: the anchor stays at the origin.
    EXPECT_NEAR(p.hinge->worldAnchor().x, 0, 0.02f);
    EXPECT_NEAR(p.hinge->worldAnchor().y, 0, 0.02f);
  }
}

TEST(HingeJoint, ReversedMotorLeavesTheLimitAgain) {
  Pendulum p;
  p.hinge->SetLimits({-127, 127});
  p.hinge->SetUseLimits(true);
  p.hinge->SetMotor({200, 10000});
  p.hinge->SetUseMotor(true);
  p.Step(100);
  EXPECT_GT(p.hinge->jointAngle(), 120);
  p.hinge->SetMotor({-200, 10000});
  p.Step(20);
  EXPECT_LT(p.hinge->jointAngle(), 100);
  EXPECT_LT(p.hinge->jointSpeed(), 0);
}

TEST(HingeJoint, WithoutAMotorItHangsDownUnderGravity) {
  Pendulum p;
  SceneObject& spike = p.hinge->gameObject();
  spike.transform().SetRotation(60);  // start swung out; the hinge is made at the first step
  spike.transform().SetPosition({1.732f, -1});  // keeps the top end at the origin
  p.Step(1);
  float start = p.hinge->jointAngle();
  p.Step(25);
  EXPECT_LT(p.hinge->jointAngle(), start - 20);  // swinging back toward hanging straight down
}

}  // namespace
}  // namespace sd::test

namespace sd::test {
namespace {

TEST(HingeJoint, WithoutABodyItSaysSoOnceAndHoldsNothing) {
  PhysicsWorld w;
  LogCapture log;
  SceneObject& o = w.engine.CreateObject("Loose");
  auto& hinge = o.AddComponent<HingeJoint>();
  w.Step(5);
  EXPECT_FALSE(hinge.isConnected());
  EXPECT_EQ(hinge.jointAngle(), 0);
  EXPECT_EQ(
      log.Count(
          "PHYSICS: HingeJoint on \"Loose\" needs a PhysicsBody on its object; it holds nothing"),
      1u);
}

// Found by fuzzing the scene reader: data may connect a joint to its own object's body.
TEST(HingeJoint, ConnectedToItsOwnBodyItSaysSoOnceAndHoldsNothing) {
  Pendulum p;
  LogCapture log;
  p.hinge->connectedBody = p.hinge->GetComponent<PhysicsBody>();
  p.Step(5);
  EXPECT_FALSE(p.hinge->isConnected());
  EXPECT_EQ(log.Count("PHYSICS: HingeJoint on \"Spike\" is connected to its own body; it holds "
                      "nothing"),
            1u);
  EXPECT_LT(p.hinge->transform().position().y, -2.01f) << "the body falls, the world goes on";
}

TEST(HingeJoint, MotorsAndLimitsThatAreNotFiniteAreRefused) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  Pendulum p;
  LogCapture log;
  p.hinge->SetUseLimits(true);
  p.hinge->SetUseMotor(true);
  p.Step(2);
  p.hinge->SetLimits({kNaN, 45});
  p.hinge->SetMotor({std::numeric_limits<float>::infinity(), 10});
  p.Step(5);
  EXPECT_TRUE(p.hinge->isConnected());
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "PHYSICS: \"Spike\" ignores a limit that is not a finite number"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "PHYSICS: \"Spike\" ignores a motor that is not a finite number"));
  EXPECT_TRUE(std::isfinite(p.hinge->jointAngle()));
}

}  // namespace
}  // namespace sd::test
