// The runner's third boss: the fight's start and reset (death, pit), its place behind the
// troll's, the chase speeds, the attack timer and the fireball throw with its landing range.
#include <gtest/gtest.h>

#include <vector>

#include "hazards/Boss3.h"
#include "hazards/Boss3Manager.h"
#include "hazards/FireBall.h"
#include "hazards/RunnerBossTestSupport.h"
#include "platform/camerarig/VirtualCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animator.h"
#include "presentation/CameraShake.h"
#include "runner/AudioPlayer.h"

namespace {

using hazards::Boss3;
using hazards::Boss3Manager;
using hazards::FireBall;

// The trigger "attack" starts a 0.2 s throw whose event at 0.05 s calls Shoot.
const char* kBoss3Animator = R"({
  "parameters": [{"name": "attack", "type": "trigger"}],
  "states": [
    {"name": "Boss3_Run", "frames": ["a"], "fps": 10},
    {"name": "Boss3_Attack", "frames": ["a", "a"], "fps": 10, "loop": false,
     "events": [{"time": 0.05, "call": "Shoot"}]}],
  "transitions": [
    {"from": "Boss3_Run", "to": "Boss3_Attack", "conditions": [{"param": "attack"}]},
    {"from": "Boss3_Attack", "to": "Boss3_Run", "exitTime": 1}],
  "default": "Boss3_Run"
})";

// The 30 degree turn sets the template apart from an unrotated object, so a throw that dropped the
// template's own rotation would show in the launch test.
const char* kFireBallTemplate = R"({"name": "FireBall", "rotation": [0, 0, 30],
  "components": [{"type": "FireBall"}]})";

// The character runs right from x 4 at 6 units per second under a still camera; the boss waits,
// hidden, at x -7 for its fight.
const char* kBoss3Scene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographicSize": 5}]},
  {"id": "player", "name": "Player", "tag": "Player", "position": [4, 0], "components": [
    {"type": "PhysicsBody", "bodyType": "Kinematic", "velocity": [6, 0]},
    {"type": "PlayerHealth"}]},
  {"name": "Sound", "components": [{"type": "AudioPlayer"}]},
  {"name": "Boss3 Fight", "components": [
    {"type": "Boss3Manager", "boss": "#boss", "bossVCam": "#view"}]},
  {"id": "view", "name": "Boss3 View", "active": false, "components": [
    {"type": "VirtualCamera", "priority": 20}, {"type": "CameraShake"}]},
  {"id": "boss", "name": "Boss3", "tag": "Boss", "layer": "Enemy", "active": false,
   "position": [-7, 0, 0], "components": [
    {"type": "PhysicsBody", "gravityScale": 0, "freezeRotation": true},
    {"type": "BoxCollider", "size": [1, 2]},
    {"type": "Animator", "controller": "animators/boss3_test"},
    {"type": "Boss3", "normalSpeed": 200, "boostSpeed": 300, "slowSpeed": 100,
     "attackEverySeconds": 1, "shootLocationOffset": 0.2, "fireTemplate": "templates/fire_test",
     "fireClipVolume": 0.8, "fireClipPitch": 1.1, "fireLaunchPosition": "#launch",
     "fireBallSpeed": 9, "cameraShake": "#view/CameraShake", "animator": "#boss/Animator",
     "rb": "#boss/PhysicsBody", "playerPosition": "#player"}],
   "children": [{"id": "launch", "name": "Launch Point", "position": [0.5, 1.5]}]}
]})";

// A test loads the scene, starts the fight through the manager, then either lets time run, so that
// timer, animator and chase work together, or calls Shoot by hand to look at one throw. The
// accessors look their object up by name on every call, so they keep no reference from a scene
// loaded earlier in the same test.
class ThirdBossTest : public bosstest::RunnerBossTest {
 protected:
  // Both files are written before the scene loads because its JSON refers to them by path. The
  // parameter puts other JSON under the same template path, as the failure cases do with a
  // template that has no FireBall. The boss is still inactive on return.
  void LoadBossScene(const std::string& fireTemplate = kFireBallTemplate) {
    WriteFile("animators/boss3_test.json", kBoss3Animator);
    WriteFile("templates/fire_test.json", fireTemplate);
    LoadSceneText(kBoss3Scene);
    // The scene text names no throw sound, so the clip is set here; the lookup finds the boss
    // although it is inactive.
    Get<Boss3>("Boss3").fireAudioClip = Clip(0.2);
    Step();
  }
  static Boss3Manager& Manager() { return Get<Boss3Manager>("Boss3 Fight"); }
  static Boss3& Boss() { return Get<Boss3>("Boss3"); }
  static sd::PhysicsBody& Body() { return Get<sd::PhysicsBody>("Boss3"); }
  // Needs LoadBossScene first. The step lets the newly shown boss run before a test reads values
  // it works out itself, such as normalPosition.
  void StartFight() {
    Manager().InitializeBoss();
    Step();
  }
  static std::vector<FireBall*> FireBalls() { return sd::FindObjectsOfType<FireBall>(); }
  // Counts the fireballs that exist now, not the throws made so far. A test expecting 2 relies on
  // the first ball still being there, and the loops that destroy each ball expect 1 again after
  // the next throw.
  static int Throws() { return static_cast<int>(FireBalls().size()); }
};

// ---- Start and reset of the fight ------------------------------------------------------------

TEST_F(ThirdBossTest, InitializeBossShowsTheBossAndItsView) {
  LoadBossScene();
  EXPECT_FALSE(Active("Boss3"));
  // Checked before InitializeBoss: the manager already holds the boss's place from the scene while
  // the boss is hidden.
  EXPECT_EQ(Manager().bossStartingPosition, sd::Vec2(-7, 0));
  StartFight();
  EXPECT_TRUE(Manager().IsBossActive);
  EXPECT_TRUE(Active("Boss3"));
  EXPECT_TRUE(Active("Boss3 View"));
}

TEST_F(ThirdBossTest, DeathHidesTheBossAndPutsItBackAtItsStart) {
  LoadBossScene();
  StartFight();
  // Long enough for the boss to run more than a unit from x -7. Without that, the position check
  // after the death would pass even if nothing were reset.
  StepSeconds(1.5f);
  ASSERT_GT(Position("Boss3").x, -6);

  // No step follows, so the boss must be hidden and moved back by the time onPlayerKilled has been
  // invoked.
  KillPlayer();

  EXPECT_FALSE(Manager().IsBossActive);
  EXPECT_FALSE(Active("Boss3"));
  EXPECT_FALSE(Active("Boss3 View"));
  EXPECT_EQ(Position("Boss3"), sd::Vec3(-7, 0, 0));
  const int thrown = Throws();
  RevivePlayer();
  // Two seconds are twice the 1 s attack interval, so a timer still running would raise the count.
  StepSeconds(2);
  EXPECT_FALSE(Active("Boss3"));  // only another InitializeBoss starts it again
  EXPECT_EQ(Throws(), thrown);
}

TEST_F(ThirdBossTest, ResetWithoutAFightChangesNothing) {
  LoadBossScene();
  // Away from the recorded start at (-7, 0), so a reset made without a fight would show as a jump
  // back there.
  Object("Boss3").transform().SetPosition({-2, 1, 0});
  KillPlayer();
  EXPECT_FALSE(Active("Boss3"));
  EXPECT_EQ(Position("Boss3"), sd::Vec3(-2, 1, 0));
}

TEST_F(ThirdBossTest, TouchingAPitEndsTheFight) {
  LoadBossScene();
  // The pit's box spans x -6 to -5 and the boss's -7.5 to -6.5. Half a unit lies between them, so
  // the contact comes from the chase and not from an overlap at the start.
  bosstest::AddPit(-5.5f);
  StartFight();
  EXPECT_TRUE(StepUntil([] { return !Manager().IsBossActive; }, 60));
  EXPECT_FALSE(Active("Boss3"));
  EXPECT_EQ(Position("Boss3"), sd::Vec3(-7, 0, 0));
}

// ---- Following ---------------------------------------------------------------------------------

TEST_F(ThirdBossTest, PlaceIsBossLocationOffsetBehindTheChaseMidpoint) {
  LoadBossScene();
  StartFight();
  // The character runs about 3 units in this time while the left edge stays put, so the midpoint
  // shifts by about 1.5. A place worked out once at the start would fail.
  StepSeconds(0.5f);
  const float midpoint = (Position("Player").x + LeftEdgeOfView()) * 0.5f;
  // The scene sets no offset, so the 2 is the component's own default.
  EXPECT_FLOAT_EQ(Boss().normalPosition.x, midpoint - 2);
  EXPECT_FLOAT_EQ(Boss().normalPosition.z, 0);
}

TEST_F(ThirdBossTest, SpeedDependsOnWhereTheBossIsAgainstItsPlace) {
  // The expected values come from the scene's speeds: behind its place the boss uses boostSpeed,
  // 300 * 0.02 = 6 units a second, and ahead of it slowSpeed, 100 * 0.02 = 2.
  const struct {
    const char* where;
    float offset;  // from its place
    float velocity;
  } cases[] = {{"behind", -1, 300 * 0.02f}, {"ahead", 1, 100 * 0.02f}};
  for (const auto& c : cases) {
    // Loaded again for each case, so the position and velocity of the first do not reach the
    // second.
    LoadBossScene();
    StartFight();
    // The place moves right at half the character's speed, so a whole unit of offset keeps the
    // boss on the chosen side during the two steps.
    Object("Boss3").transform().SetPosition({Boss().normalPosition.x + c.offset, 0, 0});
    Step(2);
    EXPECT_NEAR(Body().velocity().x, c.velocity, 1e-4f) << c.where;
    EXPECT_FLOAT_EQ(Body().velocity().y, 0) << c.where;
  }
}

// ---- Attacks -----------------------------------------------------------------------------------

TEST_F(ThirdBossTest, AttacksComeEveryIntervalThroughTheAnimation) {
  LoadBossScene();
  StartFight();
  StepSeconds(0.9f);
  EXPECT_EQ(Throws(), 0);
  StepSeconds(0.3f);  // the trigger at 1 s, the clip's event 0.05 s into the throw
  EXPECT_EQ(Throws(), 1);
  // About 2.2 s into the fight, past the second event at 2.05 s. An interval counted from the end
  // of the 0.2 s throw would bring that event at about 2.25 s and fail here.
  StepSeconds(1.0f);
  EXPECT_EQ(Throws(), 2);
}

TEST_F(ThirdBossTest, ShootPlaysTheThrowAndLaunchesAFireBall) {
  LoadBossScene();
  StartFight();
  sd::SceneObject& sound = Object("Sound");
  const int sourcesBefore = SourceCount(sound);

  // Called directly, past timer and animator. No step follows, so the ball is checked where it was
  // created, before it can move.
  Boss().Shoot();

  ASSERT_EQ(Throws(), 1);
  FireBall& ball = *FireBalls()[0];
  EXPECT_FLOAT_EQ(ball.Speed, 9);
  EXPECT_EQ(ball.CameraShake.get(), &Get<presentation::CameraShake>("Boss3 View"));
  const sd::Vec3 launch = Object("Launch Point").transform().position();
  EXPECT_EQ(ball.transform().position(), launch);
  EXPECT_FLOAT_EQ(ball.transform().eulerAngles().z, 30);  // the template's own rotation
  ASSERT_EQ(SourceCount(sound), sourcesBefore + 1);
  std::vector<sd::AudioSource*> sources;
  sound.GetComponents(sources);
  EXPECT_FLOAT_EQ(sources.back()->volume, 0.8f);
  EXPECT_FLOAT_EQ(sources.back()->pitch, 1.1f);
}

TEST_F(ThirdBossTest, FireBallsLandAheadOfTheBossUpToHalfAViewBeyondTheRightEdge) {
  LoadBossScene();
  StartFight();
  // Shorter than the 1 s interval, so no timed throw is in the scene when the boss is disabled.
  StepSeconds(0.5f);
  Boss().SetEnabled(false);  // hold the boss's timer; Shoot is called by hand
  const sd::Camera& camera = *sd::Camera::main();
  // The range is laid out in fractions of the view: from the boss's own fraction plus the scene's
  // shootLocationOffset of 0.2, up to 1.5. The ground lies at 0.15 of the height; with the view
  // reaching from y -5 to 5 that is -5 + 0.15 * 10 = -3.5.
  const sd::Vec2 bossInView = camera.WorldToViewportPoint(Position("Boss3").xy());
  const float left = camera.ViewportToWorldPoint({bossInView.x + 0.2f, 0}).x;
  const float right = camera.ViewportToWorldPoint({1.5f, 0}).x;
  const float ground = camera.ViewportToWorldPoint({0, 0.15f}).y;
  const float width = right - left;

  // Started at the opposite ends, so the first target replaces both.
  float nearest = right, farthest = left;
  // No step runs inside the loop, so boss and camera stand still and one pair of limits holds for
  // all 200 throws. With evenly spread targets, the chance that none falls in a given outer 5% is
  // 0.95 to the power 200, about 0.00004.
  for (int i = 0; i < 200; ++i) {
    Boss().Shoot();
    const sd::Vec2 target = FireBalls().back()->Target;
    ASSERT_GE(target.x, left) << i;
    ASSERT_LE(target.x, right) << i;
    ASSERT_FLOAT_EQ(target.y, ground) << i;
    nearest = std::min(nearest, target.x);
    farthest = std::max(farthest, target.x);
    sd::DestroyImmediate(&FireBalls().back()->gameObject());
  }
  // The whole range is used, its far end beyond the right edge of the view included.
  EXPECT_LT(nearest, left + 0.05f * width);
  EXPECT_GT(farthest, right - 0.05f * width);
  EXPECT_GT(farthest, camera.ViewportToWorldPoint({1, 0}).x);
}

// Wherever the boss is (behind the view, in it, or far ahead after overtaking a held character),
// no fireball lands behind the boss's place plus the offset nor beyond half a view past the right
// edge; a boss past that range throws nothing.
TEST_F(ThirdBossTest, LandingPointsStayWithinTheirLimitsWhereverTheBossIs) {
  LoadBossScene();
  StartFight();
  Boss().SetEnabled(false);  // hold the boss's timer and chase; Shoot is called by hand
  const sd::Camera& camera = *sd::Camera::main();
  const float viewWidth =
      camera.ViewportToWorldPoint({1, 0}).x - camera.ViewportToWorldPoint({0, 0}).x;
  const float right = camera.ViewportToWorldPoint({1.5f, 0}).x;
  // A throw needs the boss's fraction plus 0.2 to stay below 1.5. At 1.2 the range is 1.4 to 1.5,
  // still a tenth of a view; at 1.35 it would begin at 1.55, so nothing is thrown. At -0.4 it
  // begins at -0.2, left of the view.
  const struct {
    float viewFraction;  // where the boss stands, as a fraction of the view's width
    bool throws;
  } cases[] = {{-0.4f, true}, {0.1f, true}, {1.2f, true}, {1.35f, false}, {3.5f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.viewFraction);
    const float bossX = camera.ViewportToWorldPoint({c.viewFraction, 0}).x;
    Object("Boss3").transform().SetPosition({bossX, 0, 0});
    const float left = bossX + 0.2f * viewWidth;
    for (int i = 0; i < 50; ++i) {
      Boss().Shoot();
      ASSERT_EQ(Throws(), c.throws ? 1 : 0);
      // With no ball thrown, back() below would read from an empty vector.
      if (!c.throws) break;
      const sd::Vec2 target = FireBalls().back()->Target;
      EXPECT_GE(target.x, left - 1e-3f) << i;
      EXPECT_LE(target.x, right + 1e-3f) << i;
      // Removed at once, so the next pass again finds exactly one ball.
      sd::DestroyImmediate(&FireBalls().back()->gameObject());
    }
  }
}

TEST_F(ThirdBossTest, DebugPointsMarkTheEndsOfTheLandingRange) {
  LoadBossScene();
  StartFight();
  Boss().showShootingDebugPoints = true;
  for (int i = 0; i < 2; ++i) {
    Boss().Shoot();
    Step();  // the markers replaced by the second shot go at the end of the frame
  }
  // Two shots make two pairs of markers; a count of 4 would mean the first pair was left behind.
  EXPECT_EQ(sd::FindObjectsOfType<sd::SpriteRenderer>().size(), 2u);
  const sd::SceneObject* left = sd::Find("left check");
  const sd::SceneObject* right = sd::Find("right check");
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_LT(left->transform().position().x, right->transform().position().x);
  EXPECT_EQ(left->GetComponent<sd::SpriteRenderer>()->color, sd::Color(1, 0, 0, 1));
  EXPECT_EQ(right->GetComponent<sd::SpriteRenderer>()->sortingOrder, 50);
}

TEST_F(ThirdBossTest, ThrowsThatCannotBeMadeAreReported) {
  const struct {
    const char* what;
    const char* fireTemplate;
    void (*prepare)(Boss3&);
    const char* line;
  } cases[] = {
      {"template without a FireBall", R"({"name": "Rock"})", [](Boss3&) {},
       "Boss3: template \"templates/fire_test\" has no FireBall; no fireball thrown"},
      {"no template", kFireBallTemplate, [](Boss3& b) { b.fireTemplate = nullptr; },
       "Boss3: fireTemplate or fireLaunchPosition is not set; no fireball thrown"},
      {"no launch point", kFireBallTemplate, [](Boss3& b) { b.fireLaunchPosition = nullptr; },
       "Boss3: fireTemplate or fireLaunchPosition is not set; no fireball thrown"},
  };
  for (const auto& c : cases) {
    LoadBossScene(c.fireTemplate);
    StartFight();
    // Runs after the fight has started, so a reference is cleared on a boss that was set up
    // normally.
    c.prepare(Boss());
    Boss().Shoot();
    // Gives an object destroyed at the end of the frame time to go before the search for "Rock",
    // the copy that turned out to have no FireBall.
    Step();
    EXPECT_TRUE(log().Contains(sd::LogLevel::Error, c.line)) << c.what;
    EXPECT_EQ(sd::Find("Rock"), nullptr) << c.what;
    EXPECT_EQ(Throws(), 0) << c.what;
  }
}

TEST_F(ThirdBossTest, WithoutTheSoundServiceTheThrowIsSilentButHappens) {
  LoadBossScene();
  StartFight();
  sd::DestroyImmediate(&Object("Sound"));
  Boss().Shoot();
  EXPECT_TRUE(log().Contains(sd::LogLevel::Warning,
                             "Boss3: no AudioPlayer in the scene; the throw is silent"));
  EXPECT_EQ(Throws(), 1);
}

// ---- The shipped template ---------------------------------------------------------------------

TEST_F(ThirdBossTest, ShippedTemplateFollowsThrowsAndResets) {
  // Must come before the load, which looks up the boss3 template in the shipped assets.
  UseShippedAssets();
  LoadSceneText(R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 6, -10],
     "components": [{"type": "Camera", "orthographicSize": 7}, {"type": "CameraBrain"}]},
    {"name": "Run Camera", "components": [
      {"type": "VirtualCamera", "priority": 10, "follow": "#player", "offset": [6, 2]}]},
    {"id": "player", "name": "Player", "tag": "Player", "layer": "Player", "position": [0, 0],
     "components": [{"type": "PhysicsBody", "bodyType": "Kinematic", "velocity": [9, 0]},
                    {"type": "PlayerHealth"}]},
    {"name": "Sound", "components": [{"type": "AudioPlayer"}]},
    {"name": "Fight", "template": "templates/hazards/boss3", "position": [-9, 0],
     "overrides": {"boss3/Boss3": {"playerPosition": "#player"},
                   "boss3-view/VirtualCamera": {"follow": "#player"}}}
  ]})");
  Step();
  auto& manager = Get<Boss3Manager>("Fight");
  // The template is placed at x -9, and the recorded start follows that placement.
  EXPECT_EQ(manager.bossStartingPosition, sd::Vec2(-9, 0));
  manager.InitializeBoss();
  Step();
  // The boss's view must outrank the run camera, whose priority is 10.
  EXPECT_EQ(sd::VirtualCamera::Highest(), &Get<sd::VirtualCamera>("Boss3 Boss View"));
  EXPECT_TRUE(Get<sd::AudioSource>("Roar").isPlaying());

  // attackEverySeconds is 3: the throw animation's event has thrown twice by 7 s.
  StepSeconds(7);
  // Throws start at about 3 s and 6 s, and the next would come at 9 s, so 7 s leaves room on both
  // sides for the animation's delay.
  const auto balls = FireBalls();
  ASSERT_EQ(balls.size(), 2u);
  EXPECT_FLOAT_EQ(balls[0]->Speed, 6.5f);
  EXPECT_EQ(balls[0]->CameraShake.get(), &Get<presentation::CameraShake>("Boss3 Boss View"));
  // The later ball is compared because the boss has run on for about 4 s since the first throw and
  // may have passed that one's target.
  EXPECT_GT(balls[1]->Target.x, Position("Boss3").x);
  EXPECT_LT(Position("Boss3").x, Position("Player").x);

  KillPlayer();
  EXPECT_FALSE(Active("Boss3"));
  EXPECT_FALSE(Active("Boss3 Boss View"));
  EXPECT_EQ(Position("Boss3"), sd::Vec3(-9, 0, 0));
  EXPECT_EQ(Errors(), "");
}

}  // namespace
