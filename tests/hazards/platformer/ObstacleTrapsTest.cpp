// The level traps around the character: obstacles released once by a trigger, a pendulum spike
// that swings back and forth and hurts as the character's blink allows, a stone that drops on
// the character passing under it and tips over on landing, and a dark room's cover.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "hazards/platformer/DarkRoomTrigger.h"
#include "hazards/platformer/HangingSpike.h"
#include "hazards/platformer/SmartFallingStone.h"
#include "hazards/platformer/TriggerObstacles.h"
#include "platform/core/World.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/SpriteRenderer.h"
#include "platformer/PlaySceneSupport.h"

namespace {

using platformertest::PlaySceneTest;

// The play scene with more objects after its own.
std::string PlaySceneWith(const std::string& objects) {
  std::string scene = platformertest::kPlaySceneJson;
  scene.erase(scene.rfind(']'));
  return scene + "," + objects + "]}";
}

class ObstacleTrapsTest : public PlaySceneTest {
 protected:
  void StartLevelWith(const std::string& objects) {
    LoadSceneText(PlaySceneWith(objects), "Playing");
    Step();
    StepSeconds(2.1f);
    ASSERT_EQ(Game().State, platformer::GameState::Playing);
  }
  // An object by name, active or not.
  static sd::SceneObject* Named(const std::string& name) {
    for (sd::Scene* scene : sd::Engine::Get().scenes().AllScenes())
      for (const auto& o : scene->objects())
        if (o->name == name) return o.get();
    return nullptr;
  }
  // Walks the character right for the given time.
  void WalkRight(float seconds) {
    keys().PressKey("d");
    StepSeconds(seconds);
    keys().ReleaseKey("d");
  }
};

TEST_F(ObstacleTrapsTest, ATriggerReleasesItsObstaclesOnTheFirstTouchOnly) {
  struct Case {
    bool disableTargetOnStart;
  } cases[] = {{true}, {false}};
  for (const Case& c : cases) {
    StartLevelWith(std::string(R"(
      {"id": "rock", "name": "Rock", "position": [8, 5], "components": [
        {"type": "PhysicsBody", "gravityScale": 0}, {"type": "SmartFallingStone"}]},
      {"name": "Trigger", "position": [2, 1], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [1, 3]},
        {"type": "TriggerObstacles", "targets": ["#rock"], "disableTargetOnStart": )") +
                   (c.disableTargetOnStart ? "true" : "false") + "}]}");
    sd::SceneObject& rock = *Named("Rock");
    auto& trigger = *sd::Find("Trigger")->GetComponent<hazards::TriggerObstacles>();
    EXPECT_EQ(rock.activeSelf(), !c.disableTargetOnStart);
    EXPECT_FALSE(rock.GetComponent<hazards::SmartFallingStone>()->enabled());
    WalkRight(0.8f);
    ASSERT_TRUE(trigger.isWorked);
    EXPECT_TRUE(rock.activeSelf());
    EXPECT_TRUE(rock.GetComponent<hazards::SmartFallingStone>()->enabled());
    // A second touch changes nothing: a behaviour switched off since stays off.
    rock.GetComponent<hazards::SmartFallingStone>()->SetEnabled(false);
    trigger.OnContactPlayer();
    EXPECT_FALSE(rock.GetComponent<hazards::SmartFallingStone>()->enabled());
  }
}

// A rod 4 long hanging from (-2, 4.6), clear of the walls and platforms
// when it swings; a trigger at its lower end hurts the character.
constexpr const char* kSpike = R"(
  {"name": "Spike", "position": [-2, 2.6], "components": [
    {"type": "PhysicsBody", "mass": 5},
    {"type": "BoxCollider", "size": [0.3, 4]},
    {"type": "HingeJoint", "anchor": [0, 2], "useMotor": true, "useLimits": true},
    {"type": "HangingSpike", "pushForce": 150, "maxMotorForce": 100000,
     "reversePushForceOffset": 7}],
   "children": [{"name": "Blade", "position": [0, -1.6], "components": [
     {"type": "BoxCollider", "isTrigger": true, "size": [0.6, 0.8]},
     {"type": "GiveDamageToTarget", "Damage": 1, "targetLayer": ["Player"], "damageRate": 0.1}]}]})";

TEST_F(ObstacleTrapsTest, APendulumSpikeSwingsBetweenItsLimitsAndHurtsOnItsPassesOncePerBlink) {
  for (const float limit : {80.f, 127.f}) {  // 127: the default limits
    StartLevelWith(kSpike);
    sd::SceneObject& spike = *sd::Find("Spike");
    auto& hinge = *spike.GetComponent<sd::HingeJoint>();
    auto& pendulum = *spike.GetComponent<hazards::HangingSpike>();
    pendulum.joint = &hinge;
    pendulum.lowerAngle = -limit;
    pendulum.upperAngle = limit;
    pendulum.SetAngleLimits();
    pendulum.SetMotorForce();
    Hero().Health = 100;  // the character at x 0 is in the blade's way as it swings to the right
    float lowest = 0, highest = 0;
    int turns = 0, hits = 0, blinkingHits = 0;
    float lastPush = pendulum.pushForce;
    for (int frame = 0; frame < 600; ++frame) {  // 10 s
      const bool wasBlinking = Hero().isBlinking;
      const int health = Hero().Health;
      Step();
      lowest = std::min(lowest, hinge.jointAngle());
      highest = std::max(highest, hinge.jointAngle());
      if ((pendulum.pushForce > 0) != (lastPush > 0)) ++turns;
      lastPush = pendulum.pushForce;
      if (Hero().Health < health) {
        ++hits;
        blinkingHits += wasBlinking;
      }
    }
    EXPECT_GT(highest, limit - 5) << limit;
    EXPECT_LT(lowest, 5 - limit) << limit;
    EXPECT_GE(turns, 4) << limit;  // it keeps swinging
    EXPECT_EQ(hinge.limits().min, -limit);
    EXPECT_EQ(hinge.limits().max, limit);
    EXPECT_GE(hits, turns / 2) << limit;  // at least on every swing to the right
    EXPECT_EQ(blinkingHits, 0) << limit;
  }
}

TEST_F(ObstacleTrapsTest, AFallingStoneDropsWhenTheCharacterPassesUnderAndTipsOverOnLanding) {
  StartLevelWith(R"(
    {"id": "stone", "name": "Stone", "position": [3, 6], "components": [
      {"type": "PhysicsBody", "gravityScale": 2}, {"type": "BoxCollider", "size": [1, 1]},
      {"type": "SmartFallingStone", "torgeForce": 400, "playEarthQuakeOnHit": false}]},
    {"name": "Under", "position": [3, 2], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [0.5, 4]},
      {"type": "TriggerObstacles", "targets": ["#stone"]}]})");
  sd::SceneObject& stone = *Named("Stone");
  EXPECT_FALSE(stone.activeSelf());  // waits out of sight
  WalkRight(1.2f);
  ASSERT_TRUE(stone.activeSelf());
  StepSeconds(2);
  EXPECT_NEAR(stone.transform().position().y, 0.5f, 0.3f);  // on the ground, or on its side
  EXPECT_EQ(stone.GetComponent<hazards::SmartFallingStone>(), nullptr);  // gone after landing
  EXPECT_GT(std::abs(stone.transform().rotation()), 20);                 // pushed over
}

TEST_F(ObstacleTrapsTest, ADarkRoomsCoverFadesWhileTheCharacterIsInsideAndBackAfter) {
  struct Case {
    const char* type;
    float outside, inside;
  } cases[] = {{"ToTransparent", 1, 0}, {"ToFill", 0, 1}};
  for (const Case& c : cases) {
    StartLevelWith(std::string(R"(
      {"name": "Room", "position": [4, 2], "components": [
        {"type": "SpriteRenderer"}, {"type": "BoxCollider", "isTrigger": true, "size": [3, 4]},
        {"type": "DarkRoomTrigger", "Type": ")") +
                   c.type + R"(", "overPlayer": true}]})");
    auto& cover = *sd::Find("Room")->GetComponent<sd::SpriteRenderer>();
    EXPECT_EQ(cover.color.a, c.outside) << c.type;
    EXPECT_EQ(cover.sortingLayerName, "Top");
    EXPECT_EQ(cover.sortingOrder, -10);
    keys().PressKey("d");
    for (int frame = 0; frame < 120 && std::abs(Hero().transform().position().x - 4) > 0.3f;
         ++frame)
      Step();
    keys().ReleaseKey("d");
    StepSeconds(0.6f);
    EXPECT_NEAR(cover.color.a, c.inside, 1e-3f) << c.type;
    WalkRight(1.2f);
    StepSeconds(0.6f);
    EXPECT_NEAR(cover.color.a, c.outside, 1e-3f) << c.type;
  }
}

}  // namespace
