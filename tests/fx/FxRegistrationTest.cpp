// Scene data reaches the effect kits: the components are registered under their scene names and
// their tunable fields read from JSON.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/fx/GhostTrail.h"
#include "platform/fx/ObjectPool.h"
#include "platform/fx/RegisterFxComponents.h"

namespace sd {
namespace {

Component* FromData(SceneObject& obj, const char* type, const Json& fields) {
  const TypeDesc* desc = TypeRegistry::Instance().Find(type);
  if (!desc) {
    ADD_FAILURE() << type << " is not registered";
    return nullptr;
  }
  Component& c = obj.AddComponent(desc->create());
  LoadContext ctx;
  for (const auto& [name, value] : fields.items()) {
    const FieldDesc* f = desc->FindField(name);
    if (!f) {
      ADD_FAILURE() << type << " has no field " << name;
      continue;
    }
    EXPECT_TRUE(f->read(desc->cast(&c), value, ctx)) << type << "." << name << ": " << ctx.error();
  }
  return &c;
}

TEST(FxRegistrationTest, ComponentsAndFieldsAreReachableByName) {
  RegisterFxComponents();
  RegisterFxComponents();  // a second call is harmless
  Engine engine;
  SceneObject& obj = engine.CreateObject("Player");
  auto* trail = dynamic_cast<GhostTrail*>(FromData(obj, "GhostTrail",
                                                   {{"interval", 0.02},
                                                    {"lifetime", 0.5},
                                                    {"ghostColor", {1, 0, 0, 0.5}},
                                                    {"sortingOrderOffset", -2}}));
  auto* pool = dynamic_cast<ObjectPool*>(FromData(obj, "ObjectPool", {{"preloadCount", 3}}));
  EXPECT_NE(FromData(obj, "EarthquakeShake", Json::object()), nullptr);
  EXPECT_NE(FromData(obj, "GhostFade", {{"lifetime", 1}}), nullptr);
  ASSERT_TRUE(trail && pool);
  EXPECT_FLOAT_EQ(trail->interval, 0.02f);
  EXPECT_FLOAT_EQ(trail->lifetime, 0.5f);
  EXPECT_EQ(trail->ghostColor, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(trail->sortingOrderOffset, -2);
  EXPECT_EQ(pool->preloadCount, 3);
  EXPECT_NE(TypeRegistry::Instance().Find("ObjectPool")->FindField("objectTemplate"), nullptr);
  EXPECT_NE(TypeRegistry::Instance().Find("GhostTrail")->FindField("source"), nullptr);
}

}  // namespace
}  // namespace sd
