// Scene data reaches the effect kits: the components are registered under their scene names and
// their tunable fields read from JSON.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/fx/GhostTrail.h"
#include "platform/fx/ObjectPool.h"
#include "platform/fx/RegisterFxComponents.h"
#include "support/FromData.h"

namespace sd {
namespace {

using sdtest::FromData;

// Registers the effect components twice, builds four of them on one object from their registered
// names and JSON, and checks that the values arrive in the C++ fields.
TEST(FxRegistrationTest, ComponentsAndFieldsAreReachableByName) {
  RegisterFxComponents();
  RegisterFxComponents();  // a second call is harmless
  Engine engine;
  SceneObject& obj = engine.CreateObject("Player");
  auto* trail = FromData<GhostTrail>(obj, "GhostTrail",
                                     {{"interval", 0.02},
                                      {"lifetime", 0.5},
                                      {"ghostColor", {1, 0, 0, 0.5}},
                                      {"sortingOrderOffset", -2}});
  auto* pool = FromData<ObjectPool>(obj, "ObjectPool", {{"preloadCount", 3}});
  EXPECT_NE(FromData(obj, "EarthquakeShake", Json::object()), nullptr);
  EXPECT_NE(FromData(obj, "GhostFade", {{"lifetime", 1}}), nullptr);
  // Stops the test when either component could not be built, so the field reads below never go
  // through a null pointer.
  ASSERT_TRUE(trail && pool);
  // JSON numbers are doubles; the float comparison tolerates the rounding when 0.02 is narrowed.
  EXPECT_FLOAT_EQ(trail->interval, 0.02f);
  EXPECT_FLOAT_EQ(trail->lifetime, 0.5f);
  EXPECT_EQ(trail->ghostColor, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(trail->sortingOrderOffset, -2);
  EXPECT_EQ(pool->preloadCount, 3);
  // These two fields get no value here; the test only asks that the type's field table lists them.
  EXPECT_NE(TypeRegistry::Instance().Find("ObjectPool")->FindField("objectTemplate"), nullptr);
  EXPECT_NE(TypeRegistry::Instance().Find("GhostTrail")->FindField("source"), nullptr);
}

}  // namespace
}  // namespace sd
