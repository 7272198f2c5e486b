// The mine: its blinking, what sets it off (a hit from anything but its own blast, a target
// coming near, being made active with blowUpOnStart, Init), and its blast: full damage to each
// target on its layers within the radius, once per object, other mines set off in a chain that
// goes off once per mine, the effects and the camera shake.
#include <gtest/gtest.h>

#include <string>

#include "hazards/platformer/Miner.h"
#include "platform/fx/EarthquakeShake.h"
#include "platform/fx/ObjectPool.h"
#include "platform/physics/CircleCollider.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platformer/CombatSupport.h"

namespace {

using hazards::Miner;

class MinerTest : public platformertest::CombatTest {
 protected:
  void SetUp() override {
    StartLevel();
    Hero().transform().SetPosition({-4, 0.66f, 0});  // out of the way of every blast below
  }
  // A mine on the layer "Enemy Objects" at (x, 4), hurting what is on "Enemies" and
  // "Enemy Objects", with one effect template. Set up inactive first when asked, so that fields
  // can be changed before it becomes active.
  Miner& Mine(float x, bool active = true) {
    sd::SceneObject& o = Block("Mine", "Enemy Objects", {x, 4}, {0.6f, 0.6f});
    o.GetComponent<sd::BoxCollider>()->SetTrigger(true);
    o.SetActive(false);
    auto& mine = o.AddComponent<Miner>();
    mine.targetLayer = sd::LayerMask::GetMask({"Enemies", "Enemy Objects"});
    mine.ExplosionFX = {sd::Ref<sd::SceneObject>(&Effect()), sd::Ref<sd::SceneObject>()};
    mine.playEarthQuake = false;
    if (active) o.SetActive(true);
    return mine;
  }
  sd::SceneObject& Effect() {
    if (!effect_) {
      effect_ = &sd::CreateObject("Boom");
      effect_->SetActive(false);
    }
    return *effect_;
  }
  int Booms() { return sd::ObjectPool::InstanceCount(Effect()); }
  // Gone: removed at the end of the frame, or already removed.
  static bool Gone(const sd::Ref<Miner>& mine) {
    return !mine || mine->gameObject().destroyPending();
  }

 private:
  sd::SceneObject* effect_ = nullptr;
};

TEST_F(MinerTest, ItShowsItsOnPictureForDelayOffEveryDelayOnPlusDelayOff) {
  Miner& mine = Mine(6);
  mine.sprite = &mine.gameObject().AddComponent<sd::SpriteRenderer>();
  mine.imageOn = sd::Sprite::Placeholder("on");
  mine.imageOff = sd::Sprite::Placeholder("off");
  mine.sprite->sprite = mine.imageOff;
  Step();
  // Seconds after start, and whether the on picture shows then.
  struct Sample {
    float at;
    bool on;
  } course[] = {{0.7f, false}, {0.9f, true},  {1.1f, false}, {1.7f, false},
                {1.9f, true},  {2.1f, false}, {2.9f, true}};
  float now = 0;
  for (const Sample& s : course) {
    StepSeconds(s.at - now);
    now = s.at;
    EXPECT_EQ(mine.isImageOn, s.on) << s.at;
    EXPECT_EQ(mine.sprite->sprite, s.on ? mine.imageOn : mine.imageOff) << s.at;
  }
}

TEST_F(MinerTest, WhatSetsItOff) {
  struct Case {
    const char* what;
    std::function<void(Miner&)> act;
    bool explodes;
  } cases[] = {{"a hit from the character",
                [](Miner& m) { m.TakeDamage(1, {}, &Hero().gameObject(), {}); }, true},
               {"a hit from nobody", [](Miner& m) { m.TakeDamage(1, {}, nullptr, {}); }, true},
               {"its own blast", [](Miner& m) { m.TakeDamage(1, {}, &m.gameObject(), {}); }, false},
               {"Init that blows up at once", [](Miner& m) { m.Init(true, 30, 2); }, true},
               {"Init that does not", [](Miner& m) { m.Init(false, 30, 2); }, false},
               {"becoming active with blowUpOnStart",
                [](Miner& m) {
                  m.gameObject().SetActive(false);
                  m.blowUpOnStart = true;
                  m.gameObject().SetActive(true);
                },
                true},
               {"time alone", [](Miner&) {}, false}};
  for (const Case& c : cases) {
    Miner& mine = Mine(6);
    Step();
    c.act(mine);
    EXPECT_EQ(Gone(&mine), c.explodes) << c.what;
    EXPECT_EQ(mine.exploded(), c.explodes) << c.what;
    Step(30);
  }
}

TEST_F(MinerTest, WithAutoCheckPlayerATargetNearItSetsItOffAtOnceOrWithinATenthOfASecond) {
  // A target already inside checkRadius when the mine becomes active: at once.
  platformer::TrainingDummy& near = Dummy({7.5f, 4});
  Miner& first = Mine(6, false);
  first.autoCheckPlayer = true;
  first.gameObject().SetActive(true);
  EXPECT_TRUE(Gone(&first));
  EXPECT_EQ(near.health, 0);
  Step();
  // A target that walks in later: within 0.1 s; none while it stays outside, and the mine's own
  // collider, on one of its target layers, is no target.
  sd::Ref<Miner> second = &Mine(20, false);
  second->autoCheckPlayer = true;
  second->gameObject().SetActive(true);
  platformer::TrainingDummy& walker = Dummy({23, 4}, 1000);
  StepSeconds(1);
  EXPECT_FALSE(Gone(second));
  const int blast = second->damageFromCenter;
  walker.transform().SetPosition({21.5f, 4, 0});
  sd::Physics::SyncTransforms();
  Step(6);
  EXPECT_TRUE(Gone(second));
  EXPECT_EQ(walker.health, 1000 - blast);
}

TEST_F(MinerTest, TheBlastHurtsEachTargetOnItsLayersInTheRadiusOnceWithFullDamage) {
  Miner& mine = Mine(10);
  mine.damageFromCenter = 30;
  platformer::TrainingDummy& close = Dummy({10.5f, 4});
  platformer::TrainingDummy& edge = Dummy({14.7f, 4});  // its box reaches into the 5 unit radius
  platformer::TrainingDummy& outside = Dummy({16, 4});
  platformer::TrainingDummy& otherLayer = Dummy({11, 4});
  otherLayer.gameObject().layer = sd::Layers::NameToLayer("Foreground");
  // Two colliders in the blast, one object: one hit.
  close.gameObject().AddComponent<sd::CircleCollider>().SetRadius(0.4f);
  sd::Physics::SyncTransforms();
  mine.TakeDamage(1, {}, nullptr, {});
  EXPECT_EQ(close.health, 70);
  EXPECT_EQ(edge.health, 70);
  EXPECT_EQ(outside.health, 100);
  EXPECT_EQ(otherLayer.health, 100);
  EXPECT_EQ(Booms(), 1);
  // A mine whose blast does no damage still goes off.
  platformer::TrainingDummy& spared = Dummy({30.5f, 4});
  Miner& harmless = Mine(30);
  harmless.canMakeDamage = false;
  harmless.TakeDamage(1, {}, nullptr, {});
  EXPECT_TRUE(Gone(&harmless));
  EXPECT_EQ(spared.health, 100);
}

TEST_F(MinerTest, MinesInEachOthersBlastGoOffInAChainEachOnce) {
  Miner& a = Mine(10);
  Miner& b = Mine(13);
  Miner& c = Mine(16);  // in b's blast, not in a's
  Miner& far = Mine(40);
  sd::Physics::SyncTransforms();
  a.TakeDamage(1, {}, nullptr, {});
  EXPECT_TRUE(Gone(&a));
  EXPECT_TRUE(Gone(&b));
  EXPECT_TRUE(Gone(&c));
  EXPECT_FALSE(Gone(&far));
  EXPECT_EQ(Booms(), 3);
}

TEST_F(MinerTest, TheExplosionLeavesItsEffectsWhereItWasAndShakesTheCamera) {
  Miner& mine = Mine(8);
  mine.playEarthQuake = true;
  mine.TakeDamage(1, {}, nullptr, {});
  std::vector<sd::SceneObject*> booms;
  for (sd::Scene* scene : sd::Engine::Get().scenes().AllScenes())
    for (const auto& o : scene->objects())
      if (o->name == "Boom" && o->activeSelf()) booms.push_back(o.get());
  ASSERT_EQ(booms.size(), 1u);
  EXPECT_FLOAT_EQ(booms[0]->transform().position().x, 8);
  EXPECT_FLOAT_EQ(booms[0]->transform().position().y, 4);
  auto* shake = sd::Find("Camera")->GetComponent<sd::EarthquakeShake>();
  ASSERT_NE(shake, nullptr);
  EXPECT_TRUE(shake->shaking());
}

}  // namespace
