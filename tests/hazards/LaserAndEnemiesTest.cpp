// The runner's laser shot and small enemies: firing by key and by call, the flight and its end,
// health worn down by shots with the kill count, the stomp and its exceptions, and the patrol.
#include <gtest/gtest.h>

#include "hazards/EnemyHealth.h"
#include "hazards/EnemyHit.h"
#include "hazards/HazardsTestSupport.h"
#include "hazards/Laser.h"
#include "hazards/PlayerAttack.h"
#include "hazards/Walk.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "runner/Collect.h"
#include "runner/PlayerHealth.h"
#include "runner/PlayerMovement.h"

namespace {

using hazards::EnemyHealth;
using hazards::Laser;
using hazards::PlayerAttack;
using hazards::Walk;
using hazardstest::kDecorLayer;
using hazardstest::kEnemyLayer;
using hazardstest::kEnemyObjectsLayer;

// The constructor writes the templates, a test calls LoadRun for the scene, places enemies or
// walls by code, fires through the keys or PlayerAttack::Shoot and steps frames. Results are then
// looked up by object name, so the names in the JSON (Laser, Spark, Puff) must match the ones the
// tests ask for.
class LaserAndEnemiesTest : public hazardstest::HazardSceneTest {
 protected:
  LaserAndEnemiesTest() {
    // The engine owns the input system; input_ only points at it, and script_ feeds keys and
    // buttons into that same system, so it has to be made second.
    input_ = &engine().AddSystem(std::make_unique<sd::InputSystem>());
    script_ = std::make_unique<sd::ScriptedInput>(*input_);
    // Spark is an inactive child of the shot. Named does not look at the active flag, so tests
    // count sparks only once the shot is gone: one that is left must have been detached.
    Template("test_laser", R"({"name": "Laser", "tag": "Player Laser", "components": [
      {"type": "PhysicsBody", "bodyType": "Kinematic"},
      {"type": "BoxCollider", "isTrigger": true, "size": [0.6, 0.2]},
      {"type": "Laser", "laserHitEffect": "#spark"}],
      "children": [{"id": "spark", "name": "Spark", "active": false, "position": [0.3, 0]}]})");
    // With playOnAwake off, a playing puff proves that the enemy's code started it.
    Template("test_puff", R"({"name": "Puff", "components": [
      {"type": "ParticleEffect", "playOnAwake": false, "burst": 4, "rate": 0}]})");
  }

  // The character at the origin with its muzzle, its stomp box below it and a camera around it.
  void LoadRun() {
    // The stomp box is centred at y -0.6 and 0.2 high, so it spans -0.7 to -0.5. With gravity
    // scale 0 and no world gravity, upward speed on the character can come from the stomp's bounce
    // and not from falling or landing.
    LoadSceneText(R"({"objects": [
      {"name": "Audio", "components": [{"type": "AudioPlayer"}]},
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "orthographicSize": 5}]},
      {"id": "player", "name": "Player", "tag": "Player", "layer": "Player", "components": [
        {"type": "PhysicsBody", "gravityScale": 0, "freezeRotation": true},
        {"type": "PlayerMovement", "jumpSpeed": 10},
        {"type": "Collect"},
        {"type": "PlayerHealth"},
        {"type": "PlayerAttack", "laser": "templates/hazards/test_laser",
         "laserShootEffect": "#muzzle/ParticleEffect", "laserShootVolume": 1,
         "laserShootPitch": 1, "moveSpeed": 500}],
       "children": [
        {"id": "muzzle", "name": "Muzzle", "position": [0.5, 0],
         "components": [{"type": "ParticleEffect", "playOnAwake": false, "burst": 3, "rate": 0}]},
        {"id": "stomp", "name": "Stomp Box", "position": [0, -0.6],
         "components": [{"type": "BoxCollider", "isTrigger": true, "size": [0.8, 0.2]},
                        {"type": "EnemyHit"}]}]}]})");
    Step();
  }

  // An enemy body at the given place, on the "Enemy" layer unless told otherwise.
  static sd::SceneObject& AddEnemy(sd::Vec2 at, float health, int layer = kEnemyLayer,
                                   const char* tag = "Untagged") {
    sd::SceneObject& enemy = sd::CreateObject("Beetle");
    enemy.layer = layer;
    enemy.tag = tag;
    enemy.transform().SetPosition(at);
    enemy.AddComponent<sd::BoxCollider>();
    auto& enemyHealth = enemy.AddComponent<EnemyHealth>();
    enemyHealth.health = health;
    // Template saves the file with a .json ending but resources are loaded by the path without it.
    // The constructor has already written the puff when a test gets here.
    enemyHealth.hitEffect = sd::Resources::Load<sd::ObjectTemplate>("templates/hazards/test_puff");
    return enemy;
  }

  static PlayerAttack& Attack() { return *sd::FindObjectOfType<PlayerAttack>(); }
  // Instance has to be the Collect of the latest LoadRun: the enemy health test reloads between
  // rounds and expects one kill in each, not a running total.
  static int Kills() { return runner::Collect::Instance->kills; }
  static float PlayerUpSpeed() {
    return sd::Find("Player")->GetComponent<sd::PhysicsBody>()->velocity().y;
  }
  // Fires and steps until the shot is gone (or two seconds have passed).
  void ShootAndWait() {
    Attack().Shoot();
    // The result of StepUntil is dropped, so a shot still flying after 120 steps is not reported
    // here; tests that depend on its end check the count themselves.
    StepUntil([] { return CountNamed("Laser") == 0; }, 120);
  }
  sd::ScriptedInput& script() { return *script_; }

 private:
  sd::InputSystem* input_ = nullptr;
  std::unique_ptr<sd::ScriptedInput> script_;
};

// ---- The shot -----------------------------------------------------------------------------

TEST_F(LaserAndEnemiesTest, TheSKeyAndGamepadXFireOneShotFromTheMuzzleWithItsFeedback) {
  struct Case {
    const char* what;
    // Lambdas without captures convert to this plain function pointer, which lets the table hold a
    // different press for each row.
    void (*press)(sd::ScriptedInput&);
  };
  const Case cases[] = {
      {"key S", [](sd::ScriptedInput& in) { in.TapKey("s"); }},
      {"gamepad X", [](sd::ScriptedInput& in) { in.PressGamepadButton("x"); }},
  };
  for (const Case& c : cases) {
    LoadRun();
    c.press(script());
    Step();
    ASSERT_EQ(CountNamed("Laser"), 1) << c.what;
    sd::SceneObject& shot = *Named("Laser")[0];
    // The shot may already have flown for one frame: 500 * 0.02 is 10 units per second, or about
    // 0.17 in 1/60 s, which fits within the 0.25 allowed around the muzzle's x of 0.5.
    EXPECT_NEAR(shot.transform().position().x, 0.5f, 0.25f) << c.what;
    EXPECT_NEAR(shot.transform().position().y, 0, 1e-4) << c.what;
    EXPECT_FLOAT_EQ(shot.GetComponent<Laser>()->Speed, 500) << c.what;
    EXPECT_TRUE(sd::Find("Muzzle")->GetComponent<sd::ParticleEffect>()->isPlaying()) << c.what;
    Step(10);
    EXPECT_EQ(CountNamed("Laser"), 1) << c.what;  // a held button fires nothing more
    // Runs in both rounds, though only the gamepad round holds a button down.
    script().ReleaseGamepadButton("x");
    Step(60);
  }
}

TEST_F(LaserAndEnemiesTest, ADeadCharacterDoesNotShoot) {
  LoadRun();
  // The call and the key are both tried, so the death check has to cover both ways of firing.
  sd::FindObjectOfType<runner::PlayerHealth>()->IsDead = true;
  Attack().Shoot();
  script().TapKey("s");
  Step();
  EXPECT_EQ(CountNamed("Laser"), 0);
}

TEST_F(LaserAndEnemiesTest, TheShotFliesRightThroughOtherLayersAndVanishesPastTheView) {
  LoadRun();
  sd::SceneObject& decor = sd::CreateObject("Decor");
  decor.layer = kDecorLayer;
  // A box around x 3 has its near side at 2.5, right in the shot's path.
  decor.transform().SetPosition({3, 0, 0});
  decor.AddComponent<sd::BoxCollider>();
  Attack().Shoot();
  Step(3);
  Laser& shot = *Named("Laser")[0]->GetComponent<Laser>();
  const float x0 = shot.transform().position().x;
  Step(10);
  // Ten frames at 10 units per second make about 1.67 units. The shot started at 0.5 and has flown
  // 13 frames by now, so its centre is near 2.67, inside the decor box, and its speed has not
  // suffered.
  EXPECT_NEAR(shot.transform().position().x - x0, 10 * (1.0f / 60) * 500 * 0.02f, 0.25f);

  const float rightEdge = sd::Camera::main()->ViewportToWorldPoint({1, 0.5f}).x;
  // The Ref turns empty when the object is destroyed, whereas the shot reference would dangle;
  // from here on only the Ref is used.
  sd::Ref<sd::SceneObject> shotObject = &shot.gameObject();
  float lastX = 0;
  for (int i = 0; i < 240 && shotObject && !shotObject->destroyPending(); ++i) {
    // Read before the step, so after the loop it holds the last place where the shot was still
    // alive. That can be a frame short of where it ended, hence the half unit of slack below.
    lastX = shotObject->transform().position().x;
    Step();
  }
  EXPECT_FALSE(shotObject && !shotObject->destroyPending());
  EXPECT_GT(lastX, rightEdge - 0.5f);
  EXPECT_EQ(CountNamed("Spark"), 0);  // left the view: no hit spark
}

TEST_F(LaserAndEnemiesTest, TheShotEndsOnEnemiesEnemyObjectsAndGroundLeavingItsSpark) {
  const int layers[] = {kEnemyLayer, kEnemyObjectsLayer, runnertest::kForegroundLayer};
  for (int layer : layers) {
    // Reloading for each layer also clears the spark of the round before, without which the count
    // of one would fail.
    LoadRun();
    sd::SceneObject& wall = sd::CreateObject("Wall");
    wall.layer = layer;
    wall.transform().SetPosition({3, 0, 0});
    wall.AddComponent<sd::BoxCollider>();
    ShootAndWait();
    EXPECT_EQ(CountNamed("Laser"), 0) << layer;
    ASSERT_EQ(CountNamed("Spark"), 1) << layer;
    sd::SceneObject& spark = *Named("Spark")[0];
    EXPECT_TRUE(spark.activeSelf()) << layer;
    // A spark still parented to the shot would be destroyed along with it, so it has to be
    // detached first.
    EXPECT_EQ(spark.transform().parent(), nullptr) << layer;
    EXPECT_NEAR(spark.transform().position().x, 3, 1.0f) << layer;
  }
}

TEST_F(LaserAndEnemiesTest, DestroyAfterRemovesTheShotLater) {
  LoadRun();
  Attack().Shoot();
  // 0.1 s is six frames. The checks come after three frames (0.05 s) and nine (0.15 s), clear of
  // the exact moment on either side, and nothing stands in the way that could end the shot sooner.
  Named("Laser")[0]->GetComponent<Laser>()->DestroyAfter(0.1f);
  Step(3);
  EXPECT_EQ(CountNamed("Laser"), 1);
  Step(6);
  EXPECT_EQ(CountNamed("Laser"), 0);
}

// ---- Enemy health -------------------------------------------------------------------------

TEST_F(LaserAndEnemiesTest, AnEnemyDiesOnTheShotThatTakesItsLastHealthAndCountsAKill) {
  for (float health : {1.0f, 3.0f}) {
    LoadRun();
    sd::Ref<sd::SceneObject> enemy = &AddEnemy({4, 0}, health);
    // Covers the shots before the fatal one. With health 3 it runs twice, leaving 2 and then 1;
    // with health 1 it does not run and the first shot already kills.
    for (int shot = 1; shot < static_cast<int>(health); ++shot) {
      ShootAndWait();
      ASSERT_TRUE(enemy) << "health " << health << ", shot " << shot;
      EXPECT_FLOAT_EQ(enemy->GetComponent<EnemyHealth>()->health, health - shot);
      EXPECT_EQ(Kills(), 0);
    }
    ShootAndWait();
    EXPECT_FALSE(enemy) << "health " << health;
    EXPECT_EQ(Kills(), 1) << "health " << health;
    // One puff is expected after three shots just as after one.
    ASSERT_EQ(CountNamed("Puff"), 1);
    const sd::Vec3 puff = Named("Puff")[0]->transform().position();
    EXPECT_NEAR(puff.x, 4, 1e-4);
    // The enemy stands at y 0, so the puff appears 0.35 below its centre.
    EXPECT_NEAR(puff.y, -0.35f, 1e-4);
    EXPECT_TRUE(Named("Puff")[0]->GetComponent<sd::ParticleEffect>()->isPlaying());
  }
}

// ---- Stomp --------------------------------------------------------------------------------

TEST_F(LaserAndEnemiesTest, StompDestroysPlainEnemiesAtOnceAndIgnoresBossesPitsAndOtherLayers) {
  struct Case {
    const char* what;
    int layer;
    const char* tag;
    bool destroyed;
  };
  // The boss and pit rows stay on the enemy layer so that only their tag can spare them; the last
  // row has no special tag, so only its layer can.
  const Case cases[] = {
      {"enemy", kEnemyLayer, "Untagged", true},
      {"boss body", kEnemyLayer, "Boss", false},
      {"pit trigger", kEnemyLayer, "Pit", false},
      {"enemy object", kEnemyObjectsLayer, "Untagged", false},
  };
  for (const Case& c : cases) {
    LoadRun();
    // The enemy's box around y -0.9 reaches up into the stomp box. Its health of 3 shows that a
    // stomp does not wear health down step by step.
    sd::Ref<sd::SceneObject> enemy = &AddEnemy({0, -0.9f}, 3, c.layer, c.tag);
    Step(3);
    EXPECT_EQ(!enemy, c.destroyed) << c.what;
    // The kill, the bounce and the puff go together, so the one flag decides all three.
    EXPECT_EQ(PlayerUpSpeed() > 0, c.destroyed) << c.what;  // the bounce
    EXPECT_EQ(CountNamed("Puff"), c.destroyed ? 1 : 0) << c.what;
    EXPECT_EQ(Kills(), 0) << c.what;  // a stomp is never counted
  }
}

TEST_F(LaserAndEnemiesTest, AStompAfterALaserHitStillKillsAtOnceWithoutCounting) {
  LoadRun();
  sd::Ref<sd::SceneObject> enemy = &AddEnemy({4, 0}, 3);
  ShootAndWait();
  ASSERT_TRUE(enemy);
  // The shot left health 2. Moving the enemy under the character brings the stomp without any
  // movement of the player.
  enemy->transform().SetPosition({0, -0.9f, 0});
  Step(3);
  EXPECT_FALSE(enemy);
  EXPECT_EQ(Kills(), 0);
  EXPECT_GT(PlayerUpSpeed(), 0);
}

// ---- Patrol -------------------------------------------------------------------------------

class WalkTest : public hazardstest::HazardSceneTest {
 protected:
  Walk& AddWalker(bool moveRightFirst) {
    sd::SceneObject& walker = sd::CreateObject("Walker");
    walker.transform().SetPosition({5, 1, 0});
    walker.AddComponent<sd::PhysicsBody>().SetGravityScale(0);
    Walk& walk = walker.AddComponent<Walk>();
    walk.moveSpeed = 100;  // 2 units/s with the 0.02 s step
    // These fields are set after AddComponent but before the first step, and the turning points
    // still come out as 5 + 1 and 5 - 1, so Walk must not work them out while it is being added.
    walk.moveDistance = 1;
    walk.moveRightFirst = moveRightFirst;
    return walk;
  }
};

TEST_F(WalkTest, TheWalkerStartsTheRightWayAndTurnsAtItsPoints) {
  for (bool rightFirst : {false, true}) {
    LoadSceneText(R"({"objects": []})");
    Walk& walk = AddWalker(rightFirst);
    Step(2);
    auto& body = *walk.GetComponent<sd::PhysicsBody>();
    const float firstWay = rightFirst ? 1.0f : -1.0f;
    // Scale x is 1 while walking left and -1 while walking right, so the sign is opposite to the
    // velocity's.
    EXPECT_EQ(walk.transform().localScale().x, rightFirst ? -1.0f : 1.0f) << rightFirst;
    EXPECT_FLOAT_EQ(body.velocity().x, firstWay * 2) << rightFirst;
    // The two points do not swap with the starting direction: forward is the right one in both
    // rounds.
    EXPECT_EQ(walk.forwardPos, sd::Vec2(6, 1));
    EXPECT_EQ(walk.backwardPos, sd::Vec2(4, 1));

    // Out to the first point, then back: the artwork mirrors at each turn.
    float minX = 5, maxX = 5;
    int turns = 0;
    float lastScale = walk.transform().localScale().x;
    // Four seconds at 2 units per second cover 8 units. The first turn comes after 1 unit and the
    // next ones 2 units apart, so about four turns fit and three are required.
    for (int i = 0; i < 4 * 60; ++i) {
      Step();
      const float x = walk.transform().position().x;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      if (walk.transform().localScale().x != lastScale) ++turns;
      lastScale = walk.transform().localScale().x;
    }
    EXPECT_GE(turns, 3) << rightFirst;
    // The walker moves about 0.03 units per frame. It may overshoot a point by less than 0.1, and
    // the last two checks make sure it comes within 0.05 of each point instead of turning early.
    EXPECT_GT(minX, 4 - 0.1f) << rightFirst;
    EXPECT_LT(maxX, 6 + 0.1f) << rightFirst;
    EXPECT_LT(minX, 4 + 0.05f) << rightFirst;
    EXPECT_GT(maxX, 6 - 0.05f) << rightFirst;
  }
}

}  // namespace
