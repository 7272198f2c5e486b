// The runner troll: the fight's start and reset (death, pit), the chase speeds, the charge
// timing and its swing, the attack collider event and the one-time collider switch.
#include <gtest/gtest.h>

#include "hazards/BTrollColliderChange.h"
#include "hazards/Boss1Manager.h"
#include "hazards/Boss1Movement.h"
#include "hazards/RunnerBossTestSupport.h"
#include "platform/camerarig/VirtualCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/render/Animator.h"

namespace {

using hazards::Boss1Manager;
using hazards::Boss1Movement;

// Walk, then a one-second swing of ten frames; the swing goes back to walking at its end.
const char* kTrollAnimator = R"({
  "parameters": [{"name": "walk", "type": "bool"}],
  "states": [
    {"name": "BigTroll2_Idle", "frames": ["sprites/none"], "fps": 10},
    {"name": "BigTroll2_Walk", "tag": "walking", "frames": ["sprites/none"], "fps": 10},
    {"name": "BigTroll2_Attack", "fps": 10, "loop": false,
     "frames": ["a", "a", "a", "a", "a", "a", "a", "a", "a", "a"]}],
  "transitions": [
    {"from": "BigTroll2_Idle", "to": "BigTroll2_Walk", "conditions": [{"param": "walk"}]},
    {"from": "BigTroll2_Attack", "to": "BigTroll2_Walk", "exitTime": 1}],
  "default": "BigTroll2_Idle"
})";

// The character runs right from x 4 at 6 units per second under a still camera, so the troll's
// place moves at 3; the troll waits, hidden, at x -6 for its fight.
const char* kTrollScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographicSize": 5}]},
  {"id": "player", "name": "Player", "tag": "Player", "position": [4, 0], "components": [
    {"type": "PhysicsBody", "bodyType": "Kinematic", "velocity": [6, 0]},
    {"type": "PlayerHealth"}]},
  {"name": "Troll Fight", "components": [
    {"type": "Boss1Manager", "boss": "#troll", "bossVCam": "#view"}]},
  {"id": "view", "name": "Troll View", "active": false,
   "components": [{"type": "VirtualCamera", "priority": 20}]},
  {"id": "troll", "name": "Troll", "tag": "Boss", "layer": "Enemy", "active": false,
   "position": [-6, 0, 0], "components": [
    {"type": "PhysicsBody", "gravityScale": 0, "freezeRotation": true},
    {"type": "BoxCollider", "size": [1, 2], "enabled": false},
    {"type": "PolygonCollider", "points": [[-0.5, -1], [0.5, -1], [0.4, 1], [-0.4, 1]],
     "enabled": false},
    {"type": "CircleCollider", "radius": 0.5, "offset": [1, 0], "enabled": false},
    {"type": "Animator", "controller": "animators/troll_test"},
    {"type": "Boss1Movement", "normalSpeed": 200, "boostSpeed": 300, "slowSpeed": 100,
     "attackingSpeed": 1200, "attackDistance": 2, "attackEverySeconds": 1, "attackOffset": 0.5,
     "rb": "#troll/PhysicsBody", "playerPosition": "#player"},
    {"type": "BTrollColliderChange", "animator": "#troll/Animator",
     "walkingCollider": "#troll/PolygonCollider", "attackingCollider": "#troll/BoxCollider"}]}
]})";

// Tests on the small scene load it with LoadTrollScene, start the fight if they need one, and then
// step frames by hand. The accessors are static so that the captureless lambdas given to StepUntil
// can call them; they look the component up again by object name on each call.
class TrollBossTest : public bosstest::RunnerBossTest {
 protected:
  void LoadTrollScene(const std::string& json = kTrollScene) {
    // The scene's Animator names animators/troll_test as its controller, so that file is written
    // before the scene is loaded.
    WriteFile("animators/troll_test.json", kTrollAnimator);
    LoadSceneText(json);
    // One frame runs here, so a test's own steps and checks begin on a scene that has already been
    // updated once.
    Step();
  }
  static Boss1Manager& Manager() { return Get<Boss1Manager>("Troll Fight"); }
  static Boss1Movement& Troll() { return Get<Boss1Movement>("Troll"); }
  static sd::PhysicsBody& Body() { return Get<sd::PhysicsBody>("Troll"); }
  // Starts the fight and lets the troll's Start run.
  void StartFight() {
    Manager().InitializeBoss();
    Step();
  }
  // Steps until a charge begins; false if none within the given seconds.
  bool StepUntilCharge(float seconds) {
    // The limit is turned into frames of 1/60 s and the cast drops any fraction: 0.2 s gives 12
    // frames.
    return StepUntil([] { return Troll().isAttacking; }, static_cast<int>(seconds * 60));
  }
};

// ---- Start and reset of the fight ------------------------------------------------------------

TEST_F(TrollBossTest, SceneStartsWithTheFightOff) {
  LoadTrollScene();
  EXPECT_FALSE(Manager().IsBossActive);
  EXPECT_FALSE(Active("Troll"));
  EXPECT_FALSE(Active("Troll View"));
  // The start is kept as a Vec2 and is already known while the troll is still inactive.
  EXPECT_EQ(Manager().bossStartingPosition, sd::Vec2(-6, 0));
}

TEST_F(TrollBossTest, InitializeBossShowsTheTrollAndItsView) {
  LoadTrollScene();
  StartFight();
  EXPECT_TRUE(Manager().IsBossActive);
  EXPECT_TRUE(Active("Troll"));
  EXPECT_TRUE(Active("Troll View"));
  // The troll's Start sets this parameter, so the check relies on the step that StartFight takes
  // after InitializeBoss.
  EXPECT_TRUE(Get<sd::Animator>("Troll").GetBool("walk"));
}

TEST_F(TrollBossTest, DeathHidesTheTrollAndPutsItBackAtItsStart) {
  LoadTrollScene();
  StartFight();
  StepSeconds(1);
  ASSERT_GT(Position("Troll").x, -5);  // it has moved towards its place
  // A depth of 3 shows that the reset restores z too: the kept start has only x and y, yet the
  // troll must come back at z 0.
  Object("Troll").transform().SetPosition({Position("Troll").x, Position("Troll").y, 3});

  KillPlayer();

  EXPECT_FALSE(Manager().IsBossActive);
  EXPECT_FALSE(Active("Troll"));
  EXPECT_FALSE(Active("Troll View"));
  EXPECT_EQ(Position("Troll"), sd::Vec3(-6, 0, 0));
  // Without another InitializeBoss the fight stays off, also after a revival.
  RevivePlayer();
  StepSeconds(1);
  EXPECT_FALSE(Active("Troll"));
  EXPECT_EQ(Position("Troll"), sd::Vec3(-6, 0, 0));
}

TEST_F(TrollBossTest, ResetWithoutAFightChangesNothing) {
  LoadTrollScene();
  // The troll is moved away from its start at (-6, 0), so a reset that put it back with no fight
  // running would be seen. Both ways into a reset are tried, the direct call and the character's
  // death.
  Object("Troll").transform().SetPosition({-3, 1, 0});
  Manager().ResetBoss();
  KillPlayer();
  EXPECT_FALSE(Active("Troll"));
  EXPECT_EQ(Position("Troll"), sd::Vec3(-3, 1, 0));
}

TEST_F(TrollBossTest, RestartAfterRevivalWhenAskedFor) {
  LoadTrollScene();
  Manager().restartAfterRevival = true;
  StartFight();
  KillPlayer();
  // Half a second passes with the character dead, to show that the restart waits for the revival
  // and not just for some frames to go by.
  StepSeconds(0.5f);
  EXPECT_FALSE(Active("Troll"));  // the character is still dead
  RevivePlayer();
  Step(2);
  EXPECT_TRUE(Manager().IsBossActive);
  EXPECT_TRUE(Active("Troll"));
  EXPECT_TRUE(Active("Troll View"));
  // At the boost speed of 6 units per second a frame covers 0.1, so the two steps stay within 0.25
  // of the start.
  EXPECT_NEAR(Position("Troll").x, -6, 0.25f);  // back from its start, one step on
}

TEST_F(TrollBossTest, FallingIntoAPitEndsTheFight) {
  LoadTrollScene();
  // The pit is 1.5 units to the right of the troll's start. At 6 units per second the troll needs
  // about 15 frames to get there, well under the limit of 60.
  bosstest::AddPit(-4.5f);
  StartFight();
  EXPECT_TRUE(StepUntil([] { return !Manager().IsBossActive; }, 60));
  EXPECT_FALSE(Active("Troll"));
  EXPECT_EQ(Position("Troll"), sd::Vec3(-6, 0, 0));
}

TEST_F(TrollBossTest, WithoutACharacterHealthTheFightStillRuns) {
  std::string scene = kTrollScene;
  const std::string health = R"({"type": "PlayerHealth"})";
  // Swapping the component in the text keeps the object and its Player tag, so only the health is
  // missing. The searched text must match the scene's spelling exactly: if it is not found,
  // replace throws out_of_range.
  scene.replace(scene.find(health), health.size(), R"({"type": "Collect"})");
  LoadTrollScene(scene);
  EXPECT_TRUE(log().Contains(sd::LogLevel::Warning,
                             "Boss1Manager: no PlayerHealth on an object tagged \"Player\"; the "
                             "boss will not reset when the character dies"));
  StartFight();
  StepSeconds(0.5f);
  EXPECT_TRUE(Active("Troll"));
}

// ---- The chase ---------------------------------------------------------------------------------

TEST_F(TrollBossTest, PlaceIsMidwayBetweenTheViewsLeftEdgeAndTheCharacter) {
  LoadTrollScene();
  StartFight();
  // The character runs on for half a second first, so the place is checked against a position that
  // has changed since the scene was loaded.
  StepSeconds(0.5f);
  const sd::Vec3 player = Position("Player");
  EXPECT_FLOAT_EQ(Troll().normalPosition.x, (player.x + LeftEdgeOfView()) * 0.5f);
  EXPECT_FLOAT_EQ(Troll().normalPosition.y, Position("Troll").y);
  EXPECT_FLOAT_EQ(Troll().normalPosition.z, 0);
  // The aim is attackDistance, here 2, to the left of the character and at the character's own
  // height, while the place above keeps the troll's height.
  EXPECT_EQ(Troll().attackTargetPosition, sd::Vec2(player.x - 2, player.y));
}

TEST_F(TrollBossTest, SpeedDependsOnWhereTheTrollIsAgainstItsPlace) {
  // The speed fields are scaled by 0.02 to give the velocity: boostSpeed 300 becomes 6 units per
  // second and slowSpeed 100 becomes 2. The place moves at 3, so a troll behind it catches up and
  // one ahead of it falls back.
  const struct {
    const char* where;
    float offset;  // from its place
    float velocity;
  } cases[] = {{"behind", -1, 300 * 0.02f}, {"ahead", 1, 100 * 0.02f}};
  for (const auto& c : cases) {
    // The scene is loaded anew for each case, so the second one does not inherit the position,
    // velocity or charge timing of the first.
    LoadTrollScene();
    StartFight();
    const float place = Troll().normalPosition.x;
    // One unit is far enough that two frames cannot carry the troll across its place: from behind
    // it gains 6 - 3 = 3 units per second, or 0.05 a frame.
    Object("Troll").transform().SetPosition({place + c.offset, 0, 0});
    Step(2);
    EXPECT_NEAR(Body().velocity().x, c.velocity, 1e-4f) << c.where;
    EXPECT_FLOAT_EQ(Body().velocity().y, 0) << c.where;
  }
}

TEST_F(TrollBossTest, LevelWithItsPlaceItRunsAtNormalSpeed) {
  LoadTrollScene();
  StartFight();
  Troll().SetEnabled(false);  // hold the place computation still
  // The normal speed needs the two positions to be equal, which a moving place would hardly ever
  // give. So the place is set onto the troll, and FixedUpdate is called by hand on the disabled
  // component.
  Troll().normalPosition = Position("Troll");
  Troll().FixedUpdate();
  EXPECT_NEAR(Body().velocity().x, 200 * 0.02f, 1e-4f);
}

// ---- Charges -----------------------------------------------------------------------------------

TEST_F(TrollBossTest, FirstChargeComesFiveSecondsAfterTheInterval) {
  LoadTrollScene();
  StartFight();
  // With attackEverySeconds at 1 the first charge is due at 1 + 5 = 6 s. The test finds none by
  // 5.9 s and then wants one within 0.2 s, which brackets it from both sides.
  StepSeconds(5.9f);
  EXPECT_FALSE(Troll().isAttacking);
  ASSERT_TRUE(StepUntilCharge(0.2f));
  Step(2);
  // attackingSpeed 1200 times 0.02 is 24 units per second, four times the boost speed.
  EXPECT_NEAR(Body().velocity().x, 1200 * 0.02f, 1e-4f);
}

TEST_F(TrollBossTest, ChargeEndsShortOfItsAimWithTheSwing) {
  LoadTrollScene();
  StartFight();
  ASSERT_TRUE(StepUntilCharge(6.2f));
  ASSERT_TRUE(StepUntil([] { return !Troll().isAttacking; }, 120));

  // The aim is attackDistance behind the character; the charge ends attackOffset short of it,
  // within the last frame's run.
  const float end = Position("Player").x - 2 - 0.5f;
  // With the character at x 20, for example, the aim is 18 and the charge ends once the troll has
  // reached 17.5.
  EXPECT_GE(Position("Troll").x, end);
  // At 24 units per second a frame covers 0.4, so the bound leaves room for two frames, or 0.8
  // units, past the end point.
  EXPECT_LT(Position("Troll").x, end + 1200 * 0.02f / 60 * 2);
  auto& animator = Get<sd::Animator>("Troll");
  EXPECT_TRUE(animator.IsCurrentState("BigTroll2_Attack"));
  // Started at 10 % of the one-second clip, then this frame's own advance.
  EXPECT_NEAR(animator.normalizedTime(), 0.1f + 1.0f / 60, 1e-3f);
}

TEST_F(TrollBossTest, NextChargeComesOneIntervalAfterTheLastEnded) {
  LoadTrollScene();
  StartFight();
  ASSERT_TRUE(StepUntilCharge(6.2f));
  ASSERT_TRUE(StepUntil([] { return !Troll().isAttacking; }, 120));
  // The extra five seconds belong to the first charge alone. Counted from the end of the last
  // charge, the next one must come between 0.9 s and 1.1 s.
  StepSeconds(0.9f);
  EXPECT_FALSE(Troll().isAttacking);
  EXPECT_TRUE(StepUntilCharge(0.2f));
}

TEST_F(TrollBossTest, ATrollResetMidChargeComesBackChasing) {
  LoadTrollScene();
  StartFight();
  ASSERT_TRUE(StepUntilCharge(6.2f));
  // The death comes while isAttacking is true, so the reset must also clear the charge; otherwise
  // the next fight would open at charge speed.
  KillPlayer();
  RevivePlayer();
  StartFight();
  Step(2);
  EXPECT_FALSE(Troll().isAttacking);
  EXPECT_NEAR(Body().velocity().x, 300 * 0.02f, 1e-4f);  // boosting from its start
  // The limit of 1.2 s is too short for the six seconds before a first charge, so the second fight
  // has to wait for the one-second interval only.
  EXPECT_TRUE(StepUntilCharge(1.2f));  // and counting towards the next charge again
}

// ---- Colliders ---------------------------------------------------------------------------------

TEST_F(TrollBossTest, AttackAnimationEventTogglesTheAttackCircle) {
  LoadTrollScene();
  StartFight();
  auto& circle = Get<sd::CircleCollider>("Troll");
  // The circle is disabled in the scene, so three events must give on, off, on. The flag is
  // compared along with the collider because the two have to change together.
  for (bool expected : {true, false, true}) {
    EXPECT_EQ(Object("Troll").SendMessage("ColliderManage_AttackAnimation"), 1);
    EXPECT_EQ(circle.enabled(), expected);
    EXPECT_EQ(Troll().isAttackCircleColliderEnabled, expected);
  }
}

TEST_F(TrollBossTest, ColliderSwitchesOnceWhenTheWalkStarts) {
  LoadTrollScene();
  auto& attacking = Get<sd::BoxCollider>("Troll");
  auto& walking = Get<sd::PolygonCollider>("Troll");
  // Both colliders are disabled in the scene. Enabling the box first makes both halves of the
  // switch visible: the box goes off and the polygon comes on.
  attacking.SetEnabled(true);
  auto& change = Get<hazards::BTrollColliderChange>("Troll");
  StartFight();  // Start sets "walk"; the walking state begins in this frame's animation step
  Step();
  EXPECT_TRUE(change.hasChanged);
  EXPECT_FALSE(attacking.enabled());
  EXPECT_TRUE(walking.enabled());

  // Once done, it never switches again.
  attacking.SetEnabled(true);
  walking.SetEnabled(false);
  // The troll still walks during these frames, so a switch that looked at the animation state
  // alone would undo the two settings just made by hand.
  Step(3);
  EXPECT_TRUE(attacking.enabled());
  EXPECT_FALSE(walking.enabled());
}

TEST_F(TrollBossTest, ColliderStaysUntilTheWalkingStateRuns) {
  LoadTrollScene();
  auto& attacking = Get<sd::BoxCollider>("Troll");
  attacking.SetEnabled(true);
  // Without "walk" the animator stays in its idle state, which has no "walking" tag, so the switch
  // has nothing to react to.
  Get<Boss1Movement>("Troll").SetEnabled(false);  // nobody sets "walk"
  StartFight();
  Step(3);
  EXPECT_FALSE(Get<hazards::BTrollColliderChange>("Troll").hasChanged);
  EXPECT_TRUE(attacking.enabled());
}

TEST_F(TrollBossTest, ColliderSwitchWithoutItsPartsWarnsOnce) {
  LoadTrollScene();
  // One missing reference is enough for the warning. Several frames then run, so a message logged
  // on every update would be counted more than once.
  Get<hazards::BTrollColliderChange>("Troll").walkingCollider = nullptr;
  StartFight();
  Step(3);
  EXPECT_EQ(log().Count("BTrollColliderChange: animator or a collider is not set; no switch"), 1u);
}

// ---- The shipped template ---------------------------------------------------------------------

TEST_F(TrollBossTest, ShippedTemplateChasesChargesSwingsAndResets) {
  UseShippedAssets();
  // The overrides point the template's movement and view at this scene's character. Here the
  // camera follows the character, so the left edge of the view moves as well, unlike in the small
  // scene.
  LoadSceneText(R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 6, -10],
     "components": [{"type": "Camera", "orthographicSize": 7}, {"type": "CameraBrain"}]},
    {"name": "Run Camera", "components": [
      {"type": "VirtualCamera", "priority": 10, "follow": "#player", "offset": [6, 2]}]},
    {"id": "player", "name": "Player", "tag": "Player", "layer": "Player", "position": [0, 0],
     "components": [{"type": "PhysicsBody", "bodyType": "Kinematic", "velocity": [9, 0]},
                    {"type": "PlayerHealth"}]},
    {"name": "Fight", "template": "templates/hazards/troll", "position": [-8, 0],
     "overrides": {"troll/Boss1Movement": {"playerPosition": "#player"},
                   "troll-view/VirtualCamera": {"follow": "#player"}}}
  ]})");
  Step();
  auto& manager = Get<Boss1Manager>("Fight");
  EXPECT_EQ(manager.bossStartingPosition, sd::Vec2(-8, 0));
  manager.InitializeBoss();
  Step();
  // The troll's view must now outrank the Run Camera, which has priority 10.
  EXPECT_EQ(sd::VirtualCamera::Highest(), &Get<sd::VirtualCamera>("Troll Boss View"));
  // It roars as it shows up, and its footsteps loop while it walks.
  for (const char* sound : {"Roar", "Footsteps"}) {
    // The assertion on the clip comes first, so a sound that was not loaded is reported as such
    // and not as one that is merely silent.
    ASSERT_NE(Get<sd::AudioSource>(sound).clip, nullptr) << sound;
    EXPECT_TRUE(Get<sd::AudioSource>(sound).isPlaying()) << sound;
  }

  // The first charge comes attackEverySeconds + 5 s in; its swing switches the attack circle on
  // and off again through the clip's events.
  bool circleWasOn = false, swung = false;
  // Thirteen seconds leave ample time after the first charge at about six. Both flags are gathered
  // frame by frame, because the swing and its circle last only a short while and a look at the end
  // would miss them.
  for (int frame = 0; frame < 60 * 13; ++frame) {
    Step();
    circleWasOn = circleWasOn || Troll().isAttackCircleColliderEnabled;
    swung = swung || Get<sd::Animator>("Troll").IsCurrentState("BigTroll2_Attack");
  }
  EXPECT_TRUE(swung);
  EXPECT_TRUE(circleWasOn);
  // The event toggles the circle, so having been on earlier and being off now means that the
  // toggles came in pairs.
  EXPECT_FALSE(Get<sd::CircleCollider>("Troll").enabled());
  EXPECT_TRUE(Get<hazards::BTrollColliderChange>("Troll").hasChanged);
  EXPECT_TRUE(Get<sd::PolygonCollider>("Troll").enabled());
  // It keeps up with the character from behind.
  EXPECT_LT(Position("Troll").x, Position("Player").x);
  EXPECT_GT(Position("Troll").x, Position("Player").x - 15);

  KillPlayer();
  EXPECT_FALSE(Active("Troll"));
  EXPECT_FALSE(Active("Troll Boss View"));
  // The start is where the scene placed the template, so the reset goes back to -8 and not to a
  // position fixed in the template.
  EXPECT_EQ(Position("Troll"), sd::Vec3(-8, 0, 0));
  EXPECT_EQ(Errors(), "");
}

}  // namespace
