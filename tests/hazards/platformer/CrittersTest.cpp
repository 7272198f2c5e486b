// The critters that die from any hit: each leaves its effect where it was (the fish's turned as the
// fish was), drops what its drop table holds and is gone, once even when two hits land in the
// same frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "hazards/platformer/FishAI.h"
#include "hazards/platformer/MonsterUpDown.h"
#include "platform/core/World.h"
#include "platformer/EnemySpawnItem.h"
#include "runner/RunnerTestSupport.h"

namespace {

class CrittersTest : public runnertest::RunnerSceneTest {
 protected:
  static int LiveNamed(const std::string& name) {
    int n = 0;
    for (sd::Scene* scene : sd::Engine::Get().scenes().AllScenes())
      for (const auto& o : scene->objects())
        if (o->name == name && o->activeSelf() && !o->destroyPending()) ++n;
    return n;
  }
  static sd::SceneObject* FirstLive(const std::string& name) {
    for (sd::Scene* scene : sd::Engine::Get().scenes().AllScenes())
      for (const auto& o : scene->objects())
        if (o->name == name && o->activeSelf()) return o.get();
    return nullptr;
  }
};

TEST_F(CrittersTest, AnyHitLeavesTheEffectDropsTheItemAndRemovesTheCritterOnce) {
  struct Case {
    const char* type;
    const char* effectField;
    float effectRotation;  // the critter stands turned by 30 degrees
  } cases[] = {{"MonsterUpDown", "destroyFX", 0}, {"FishAI", "DestroyEffect", 30}};
  for (const Case& c : cases) {
    LoadSceneText(std::string(R"({"objects": [
      {"id": "puff", "name": "Puff", "active": false},
      {"id": "gem", "name": "Gem", "active": false},
      {"name": "Critter", "position": [3, 2], "rotation": 30, "components": [
        {"type": ")") +
                  c.type + R"(", ")" + c.effectField + R"(": "#puff"},
        {"type": "EnemySpawnItem", "useSpawn": false, "forceSpawnObj": "#gem",
         "localOffset": [0, 0]}]}]})");
    Step();
    sd::SceneObject* critter = sd::Find("Critter");
    auto* target = critter->GetComponent<platformer::ICanTakeDamage>();
    target->TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    target->TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});  // a second hit in the same frame
    Step();
    EXPECT_EQ(sd::Find("Critter"), nullptr) << c.type;
    ASSERT_EQ(LiveNamed("Puff"), 1) << c.type;
    const sd::Transform& puff = FirstLive("Puff")->transform();
    EXPECT_FLOAT_EQ(puff.position().x, 3) << c.type;
    EXPECT_FLOAT_EQ(puff.position().y, 2) << c.type;
    EXPECT_NEAR(puff.rotation(), c.effectRotation, 1e-3f) << c.type;
    int gems = 0;
    for (sd::Scene* scene : sd::Engine::Get().scenes().AllScenes())
      for (const auto& o : scene->objects()) gems += o->name == "Gem" && !o->destroyPending();
    EXPECT_EQ(gems, 2) << c.type;  // the switched-off template and one drop
  }
}

}  // namespace
