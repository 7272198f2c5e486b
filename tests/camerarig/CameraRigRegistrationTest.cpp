// Scene data reaches the rig: every component is registered under its scene name and its
// tunable fields read from JSON.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/camerarig/CameraBrain.h"
#include "platform/camerarig/CameraConfiner.h"
#include "platform/camerarig/CameraNoise.h"
#include "platform/camerarig/RegisterCameraRigComponents.h"
#include "platform/camerarig/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "support/FromData.h"

namespace sd {
namespace {

using sdtest::FromData;

// Builds four camera rig components on one object from JSON, by registered type name, and checks
// that the values arrive in the C++ fields. Registration has to come first, since the type names
// are looked up in the shared TypeRegistry. The values cover integers, floats, booleans,
// two-number vectors and a list of points.
TEST(CameraRigRegistrationTest, ComponentsAndFieldsAreReachableByName) {
  RegisterCameraRigComponents();
  RegisterCameraRigComponents();  // a second call is harmless
  Engine engine;
  SceneObject& obj = engine.CreateObject("Boss View");
  auto* vcam = FromData<VirtualCamera>(
      obj, "VirtualCamera",
      {{"priority", 30}, {"damping", {0.5, 0}}, {"offset", {1, 2}}, {"orthographicSize", 6.5}});
  auto* noise = FromData<CameraNoise>(obj, "CameraNoise",
                                      {{"amplitudeGain", 0},
                                       {"frequencyGain", 2},
                                       {"amplitude", {1, 0.5}},
                                       {"frequency", 3},
                                       {"seed", 9}});
  auto* confiner =
      FromData<CameraConfiner>(obj, "CameraConfiner", {{"outline", {{0, 0}, {10, 0}, {10, 5}}}});
  auto* brain =
      FromData<CameraBrain>(obj, "CameraBrain", {{"blendTime", 0.75}, {"ignoreTimeScale", true}});
  // Stops the test if a component could not be made, before the pointers are used below.
  ASSERT_TRUE(vcam && noise && confiner && brain);
  EXPECT_EQ(vcam->priority, 30);
  EXPECT_EQ(vcam->damping, (Vec2{0.5f, 0}));
  EXPECT_EQ(vcam->offset, (Vec2{1, 2}));
  EXPECT_FLOAT_EQ(vcam->orthographicSize, 6.5f);
  EXPECT_EQ(noise->amplitude, (Vec2{1, 0.5f}));
  EXPECT_EQ(noise->seed, 9);
  EXPECT_FLOAT_EQ(noise->frequencyGain, 2);
  // The size is asserted first because outline[2] is read next; the points must also keep their
  // order from the data.
  ASSERT_EQ(confiner->outline.size(), 3u);
  EXPECT_EQ(confiner->outline[2], (Vec2{10, 5}));
  EXPECT_FLOAT_EQ(brain->blendTime, 0.75f);
  EXPECT_TRUE(brain->ignoreTimeScale);
  // For these two fields only the registration is checked; no value is read into them here.
  EXPECT_NE(TypeRegistry::Instance().Find("CameraConfiner")->FindField("boundingShape"), nullptr);
  EXPECT_NE(TypeRegistry::Instance().Find("VirtualCamera")->FindField("follow"), nullptr);
}

}  // namespace
}  // namespace sd
