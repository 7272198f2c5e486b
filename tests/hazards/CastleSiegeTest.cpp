// The castle siege: shot rhythm with its warnings, where fireballs fly and how they burst, the
// damage schedule on the song, the reset on a death and the restart after a revival, and the
// castle's follower with its boss view.
#include <gtest/gtest.h>

#include <cmath>

#include "hazards/Boss2Manager.h"
#include "hazards/Castle.h"
#include "hazards/FireBall.h"
#include "hazards/HazardsTestSupport.h"
#include "platform/audio/AudioSource.h"
#include "platform/camerarig/CameraNoise.h"
#include "platform/camerarig/VirtualCamera.h"
#include "platform/core/Resources.h"
#include "platform/data/ObjectTemplate.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/CameraShake.h"
#include "runner/PlayerHealth.h"
#include "runner/TransitionTrigger.h"

namespace {

using hazards::Boss2Manager;
using hazards::Castle;
using hazards::FireBall;
using hazardstest::kDecorLayer;

// Builds a small siege scene from JSON and steps it frame by frame while the tests count objects
// by name and read the castle's state fields. LoadSiege takes the castle's timing as JSON text and
// hands it a song and sprites. From there a test drives two inputs: the song's time, which the
// damage schedule follows, and the character's death or revival through PlayerHealth. Changes to
// the song take effect at the next step, while a death resets castle fields at once. Fireballs are
// also built without the castle to test what makes them burst.
class CastleSiegeTest : public hazardstest::HazardSceneTest {
 protected:
  // LoadSiege refers to these templates by path, as in templates/hazards/test_fireball, so they
  // are stored before a test body can load the scene. The "name" inside each one is what
  // CountNamed and Named look for.
  CastleSiegeTest() {
    Template("test_fireball", R"({"name": "FireBall", "layer": "Enemy Fire", "components": [
      {"type": "PhysicsBody", "bodyType": "Kinematic"},
      {"type": "CircleCollider", "radius": 0.3},
      {"type": "FireBall", "blastEffect": "templates/hazards/test_blast", "shakeIntensity": 2,
       "shakeTime": 0.5, "blastVolume": 1}]})");
    // This template and the three below have no components, so such an object does not remove
    // itself. That is why explosions add up, and five can still be counted when a series is over.
    Template("test_blast", R"({"name": "Blast"})");
    Template("test_warning", R"({"name": "Warning"})");
    Template("test_explosion", R"({"name": "Explosion"})");
    Template("test_muzzle", R"({"name": "Muzzle"})");
  }

  // A castle with two firing points, its follower, the song, the character and a shaker view.
  Castle& LoadSiege(const std::string& castleFields) {
    // castleFields is pasted after a comma and before the closing brace of the Castle component,
    // so it must hold at least one JSON member and must not end in a comma. The manager starts
    // disabled and the boss view inactive, which lets the tests see who switches them on.
    LoadSceneText(R"({"objects": [
      {"name": "Audio", "components": [{"type": "AudioPlayer"}]},
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "orthographicSize": 5}]},
      {"id": "shake", "name": "Shake View", "components": [
        {"type": "VirtualCamera"}, {"type": "CameraNoise", "amplitudeGain": 0},
        {"type": "CameraShake"}]},
      {"id": "song", "name": "Background Music",
       "components": [{"type": "AudioSource", "playOnAwake": false}]},
      {"name": "Player", "tag": "Player", "position": [0, 0], "components": [{"type": "PlayerHealth"}]},
      {"id": "bossView", "name": "Boss View", "active": false,
       "components": [{"type": "VirtualCamera", "priority": 20}]},
      {"id": "manager", "name": "Boss2", "components": [{"type": "Boss2Manager", "enabled": false,
        "bossAndBackground": "#siege", "xPositionOffset": 6, "moveSmoothness": 1,
        "bossVcam": "#bossView/VirtualCamera", "bgMusic": "#song"}]},
      {"id": "siege", "name": "Castle And Background", "position": [6, 0], "children": [
        {"id": "castle", "name": "Castle", "position": [6, 2], "components": [
          {"type": "SpriteRenderer"},
          {"type": "Castle", "fireShootTemplate": "templates/hazards/test_fireball",
           "shootIndicationEffectTemplate": "templates/hazards/test_warning",
           "explosionTemplate": "templates/hazards/test_explosion",
           "shootExplosionEffect": "templates/hazards/test_muzzle",
           "explosionClipVolume": 1, "explosionClipPitch": 1, "fireBallSpeed": 4,
           "firePoints": ["#fp0", "#fp1"], "bgMusic": "#song", "boss2Manager": "#manager/Boss2Manager",
           "cameraShake": "#shake/CameraShake", )" +
                  castleFields + R"(}],
         "children": [{"id": "fp0", "name": "FirePoint 0", "position": [-1, 1]},
                      {"id": "fp1", "name": "FirePoint 1", "position": [-1, -1]}]}]}]})");
    song_ = sd::Find("Background Music")->GetComponent<sd::AudioSource>();
    // 300 * 100 zero samples at 100 per second make 300 s of silence, long enough for the latest
    // time a test sets, 250.
    song_->clip =
        std::make_shared<sd::BufferClip>("song", 100, 1, std::vector<float>(300 * 100, 0.f));
    Castle& castle = *sd::FindObjectOfType<Castle>();
    // The castle needs at least one more sprite than it has explosion times, as sprite 0 is the
    // undamaged picture. The tests use at most two times, so four sprites are enough.
    for (int i = 0; i < 4; ++i)
      sprites_.push_back(sd::Sprite::Placeholder("castle " + std::to_string(i)));
    // Must be done before the first step, because the castle checks the number of its sprites once
    // it runs and stays idle when there are too few.
    castle.castleSprites = sprites_;
    return castle;
  }

  void SetSong(float seconds) { song_->SetTime(seconds); }
  static runner::PlayerHealth& Health() { return *sd::FindObjectOfType<runner::PlayerHealth>(); }
  static void Kill() {
    // The flag is set before the event fires, so that handlers of onPlayerKilled already see a
    // dead character.
    Health().IsDead = true;
    Health().onPlayerKilled.Invoke();
  }
  static std::shared_ptr<sd::Sprite> Shown() {
    // Find sees active objects only, so this works only while the castle is active; the test that
    // switches the siege off reads the renderer through its Castle reference instead.
    return sd::Find("Castle")->GetComponent<sd::SpriteRenderer>()->sprite;
  }
  static Boss2Manager& Manager() { return *sd::FindObjectOfType<Boss2Manager>(true); }

  // Steps for the given seconds and returns the game times at which new fireballs appeared.
  std::vector<double> ShotTimes(float seconds) {
    std::vector<double> times;
    int before = CountNamed("FireBall");
    for (int i = 0; i < static_cast<int>(seconds / frameSeconds); ++i) {
      Step();
      const int now = CountNamed("FireBall");
      if (now > before) times.push_back(sd::Time::timeAsDouble());
      // Follows the count down as well as up. If a fireball bursts and the count falls from 1 to
      // 0, the next shot is again a rise and gets its time noted.
      before = now;
    }
    return times;
  }

  sd::AudioSource* song_ = nullptr;
  std::vector<std::shared_ptr<sd::Sprite>> sprites_;
};

// The only damage entry lies at 250 s, far beyond the short runs of the shot tests, so no series
// holds back a shot unless a test moves the song there.
constexpr const char* kNoDamageYet =
    R"("attackEverySeconds": 4, "incomingShootIndicationTime": 1, "explosionTimes": [250],
       "explodeForSeconds": 5)";

// ---- Shooting -----------------------------------------------------------------------------

TEST_F(CastleSiegeTest, ShotsComeAboutEveryFiveSecondsFromTheWarnedPoint) {
  LoadSiege(kNoDamageYet);
  const double start = sd::Time::timeAsDouble();
  // A round is 4 s of waiting plus 1 s of warning, so shots fall at about 5, 10 and 15 s. A window
  // of 15.5 s takes in the third and ends long before a fourth at 20.
  const std::vector<double> shots = ShotTimes(15.5f);
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_NEAR(shots[0] - start, 5.0, 0.1);
  EXPECT_NEAR(shots[1] - shots[0], 5.0, 0.1);
  EXPECT_NEAR(shots[2] - shots[1], 5.0, 0.1);
}

TEST_F(CastleSiegeTest, WarningShowsOnTheCastleAndTheShellLeavesFromItsPoint) {
  LoadSiege(kNoDamageYet);
  // The warning is due after 4 s, about 240 steps; 400 is only the limit at which the wait gives
  // up.
  ASSERT_TRUE(StepUntil([] { return CountNamed("Warning") == 1; }, 400));
  sd::SceneObject& warning = *Named("Warning")[0];
  EXPECT_EQ(warning.transform().parent(), &sd::Find("Castle")->transform());
  const sd::Vec2 warnedAt = warning.transform().position().xy();
  // Either firing point may be chosen. Offsets add up down the tree: x is 6 + 6 - 1 = 11, and y is
  // 2 + 1 = 3 or 2 - 1 = 1. The follower does not disturb this, since the character at x 0 plus
  // the offset 6 is where the siege already stands.
  EXPECT_TRUE(warnedAt == sd::Vec2(11, 3) || warnedAt == sd::Vec2(11, 1));
  // At 60 steps a second this is about 0.83 s, still inside the 1 s warning. The 30 further steps
  // allowed below reach past its end.
  Step(50);
  EXPECT_EQ(CountNamed("FireBall"), 0);  // still warning

  ASSERT_TRUE(StepUntil([] { return CountNamed("FireBall") == 1; }, 30));
  EXPECT_EQ(CountNamed("Warning"), 0);
  EXPECT_EQ(CountNamed("Muzzle"), 1);
  // Exact equality holds only because the wait stops in the very step in which the shell appears,
  // before it has flown any distance.
  EXPECT_EQ(Named("FireBall")[0]->transform().position().xy(), warnedAt);
}

TEST_F(CastleSiegeTest, FireballFliesIntoTheLeftHalfOfTheViewAndStaysAtItsTarget) {
  LoadSiege(kNoDamageYet);
  ASSERT_TRUE(StepUntil([] { return CountNamed("FireBall") == 1; }, 400));
  FireBall& shell = *Named("FireBall")[0]->GetComponent<FireBall>();
  sd::Camera& camera = *sd::Camera::main();
  // An orthographic size of 5 makes the view 10 units high around y 0, so a tenth of the way up is
  // y = -5 + 1 = -4. The middle of the view is x 0, and the target must lie between the left edge
  // and there.
  const sd::Vec2 leftEnd = camera.ViewportToWorldPoint({0, 0.1f});
  const sd::Vec2 middle = camera.ViewportToWorldPoint({0.5f, 0.1f});
  EXPECT_GE(shell.Target.x, leftEnd.x);
  EXPECT_LE(shell.Target.x, middle.x);
  EXPECT_NEAR(shell.Target.y, leftEnd.y, 1e-4);
  EXPECT_FLOAT_EQ(shell.Speed, 4);
  EXPECT_EQ(shell.CameraShake.get(), sd::FindObjectOfType<presentation::CameraShake>());

  // Nothing on the way: it arrives and stays there (the next shell is another object).
  Step(7 * 60);
  // In 7 s at speed 4 a shell could cover 28 units, so matching the target closely shows that it
  // stops there and does not fly on.
  EXPECT_NEAR(shell.transform().position().x, shell.Target.x, 1e-4);
  EXPECT_NEAR(shell.transform().position().y, shell.Target.y, 1e-4);
  EXPECT_FALSE(shell.gameObject().destroyPending());
}

TEST_F(CastleSiegeTest, AFireballBurstsOnTheCharacterWithoutAShakeAndOnTheGroundWithOne) {
  struct Case {
    const char* what;
    const char* tag;
    int layer;
    bool bursts;
    bool shakes;
  };
  // The tag decides for the character and the layer for the ground. An obstacle with neither lets
  // the shell through, so the shell must still exist afterwards.
  const Case cases[] = {
      {"character", "Player", kDecorLayer, true, false},
      {"ground", "Untagged", runnertest::kForegroundLayer, true, true},
      {"anything else", "Untagged", kDecorLayer, false, false},
  };
  for (const Case& c : cases) {
    // Reloading for each case clears the shells, blasts and shake of the one before. With an
    // attack due only after 1000 s the castle does not fire, so the FireBall counted below is the
    // one built here.
    LoadSiege(R"("attackEverySeconds": 1000, "incomingShootIndicationTime": 1,
                 "explosionTimes": [1000], "explodeForSeconds": 5)");
    sd::SceneObject& obstacle = sd::CreateObject("Obstacle");
    obstacle.tag = c.tag;
    obstacle.layer = c.layer;
    // Halfway along the path from x 0 to x 6. At speed 6 the shell gets here within 0.5 s and
    // would be at its target after 1 s, so the 90 steps (1.5 s) cover both outcomes.
    obstacle.transform().SetPosition({3, 0, 0});
    obstacle.AddComponent<sd::BoxCollider>();
    auto tmpl = sd::Resources::Load<sd::ObjectTemplate>("templates/hazards/test_fireball");
    ASSERT_NE(tmpl, nullptr);
    FireBall& shell = *sd::InstantiateTemplate(*tmpl, {0, 0, 0})->GetComponent<FireBall>();
    shell.Target = {6, 0};
    shell.Speed = 6;
    // Without a castle shot nobody fills in the shell's partners, so the test sets the target, the
    // speed and the shaker itself.
    shell.CameraShake = sd::FindObjectOfType<presentation::CameraShake>();
    Step(90);

    EXPECT_EQ(CountNamed("FireBall"), c.bursts ? 0 : 1) << c.what;
    EXPECT_EQ(CountNamed("Blast"), c.bursts ? 1 : 0) << c.what;
    const float gain = sd::Find("Shake View")->GetComponent<sd::CameraNoise>()->amplitudeGain;
    const float shakeLeft =
        sd::Find("Shake View")->GetComponent<presentation::CameraShake>()->totalShakeTime;
    // A shake shows as a totalShakeTime above zero; the gain only helps to explain a failure.
    EXPECT_EQ(shakeLeft > 0, c.shakes) << c.what << " gain " << gain;
  }
}

// ---- Damage schedule ----------------------------------------------------------------------

constexpr const char* kTwoSeries =
    R"("attackEverySeconds": 4, "incomingShootIndicationTime": 1, "explosionTimes": [10, 20],
       "explodeForSeconds": 5)";

TEST_F(CastleSiegeTest, ADamageSeriesExplodesEverySecondAndShowsTheDamageInItsLastPart) {
  // No shot in the way, so canFire tells only of the series.
  Castle& castle = LoadSiege(R"("attackEverySeconds": 1000, "incomingShootIndicationTime": 1,
                               "explosionTimes": [10, 20], "explodeForSeconds": 5)");
  Step();
  EXPECT_EQ(Shown(), nullptr);  // the scene's own picture until a series changes it
  SetSong(10);
  Step();
  // The index already points at the entry for 20 s, so leaving the song at 10 does not start the
  // same series again.
  EXPECT_EQ(castle.currentExplosionTime, 1);
  EXPECT_FALSE(castle.canFire);
  EXPECT_TRUE(castle.isAlive);
  EXPECT_EQ(CountNamed("Explosion"), 1);
  const sd::Vec3 first = Named("Explosion")[0]->transform().position();
  // Explosions appear 2.5 units to the right of a firing point: 11 + 2.5 = 13.5, at the height of
  // either point.
  EXPECT_TRUE(first.xy() == sd::Vec2(13.5f, 3) || first.xy() == sd::Vec2(13.5f, 1));

  // Explosions have come at 0, 1 and 2 s, and the picture has not changed yet.
  StepSeconds(2.5f);
  EXPECT_EQ(CountNamed("Explosion"), 3);
  EXPECT_EQ(Shown(), nullptr);
  // Now 3.5 s into the series: the damaged picture is shown before the series has ended.
  StepSeconds(1.0f);
  EXPECT_EQ(Shown(), sprites_[1]);
  // Brings the total to 5.1 s, just past explodeForSeconds, so the series is over and the castle
  // may fire again.
  StepSeconds(1.6f);
  EXPECT_EQ(CountNamed("Explosion"), 5);  // at 0, 1, 2, 3 and 4 s
  EXPECT_TRUE(castle.canFire);
  EXPECT_EQ(castle.currentSprite, 1);
  EXPECT_EQ(Shown(), sprites_[1]);
}

TEST_F(CastleSiegeTest, AfterTheLastEntryNoNewWarningStartsButAShowingWarningStillFires) {
  Castle& castle = LoadSiege(kNoDamageYet);
  ASSERT_TRUE(StepUntil([] { return CountNamed("Warning") == 1; }, 400));
  SetSong(250);
  Step();
  // 250 is the only entry, so reaching it ends the castle's life at the start of the last series,
  // not after its explosions.
  EXPECT_FALSE(castle.isAlive);

  int warningsStarted = 0;
  // Starts as true because a warning is on show already; only a change from hidden to showing
  // counts as a new one. The 20 s that follow would have room for several 5 s rounds.
  bool warningShowing = true;
  for (int i = 0; i < 20 * 60; ++i) {
    Step();
    const bool showing = CountNamed("Warning") > 0;
    if (showing && !warningShowing) ++warningsStarted;
    warningShowing = showing;
  }
  EXPECT_EQ(warningsStarted, 0);
  EXPECT_EQ(CountNamed("FireBall"), 1);  // the warned shot
  EXPECT_EQ(CountNamed("Explosion"), 5);
  EXPECT_EQ(Shown(), sprites_[1]);
}

// ---- Death and revival --------------------------------------------------------------------

TEST_F(CastleSiegeTest, ARevivalPutsTheWholeCastleBackAndReplaysTheSchedule) {
  Castle& castle = LoadSiege(kTwoSeries);
  SetSong(10);
  // Half a second more than the series lasts, so that it has finished before the song jumps to the
  // next entry.
  StepSeconds(5.5f);
  SetSong(20);
  StepSeconds(5.5f);
  ASSERT_FALSE(castle.isAlive);
  ASSERT_EQ(Shown(), sprites_[2]);

  Kill();
  // No step has run since Kill, so these values come from the death event itself. The counter at
  // -3 delays the next shot, and the smoothness of 100 lets the follower cover a long way in one
  // frame.
  EXPECT_FALSE(castle.isAlive);
  EXPECT_FALSE(castle.canFire);
  EXPECT_FLOAT_EQ(castle.counter, -3);
  EXPECT_EQ(castle.currentSprite, 0);
  EXPECT_FLOAT_EQ(Manager().moveSmoothness, 100);
  StepSeconds(2);
  // The character is still dead, so time alone does not bring the castle back.
  EXPECT_FALSE(castle.isAlive);
  EXPECT_EQ(Shown(), sprites_[2]);  // the picture comes back with the revival, not before

  SetSong(0);  // the revival rewinds the song to the start of the part
  // The song is rewound first, so the restarted schedule does not begin with both of its entries
  // already behind it.
  Health().IsDead = false;
  Step(2);
  EXPECT_EQ(Shown(), sprites_[0]);
  EXPECT_TRUE(castle.isAlive);
  EXPECT_TRUE(castle.canFire);
  EXPECT_EQ(castle.currentExplosionTime, 0);
  EXPECT_FLOAT_EQ(Manager().moveSmoothness, 1);

  SetSong(10);
  StepSeconds(5.5f);
  // Going through the entry at 10 again gives index 1 and sprite 1, as on the first run, which
  // shows that the schedule restarted from its first entry.
  EXPECT_EQ(castle.currentExplosionTime, 1);
  EXPECT_EQ(Shown(), sprites_[1]);
}

// After its part is switched off a death still resets the castle, wholly and at once, without
// trying to start a routine on the inactive castle.
TEST_F(CastleSiegeTest, ADeathAfterTheSiegePartWasSwitchedOffResetsTheCastleQuietly) {
  Castle& castle = LoadSiege(kTwoSeries);
  SetSong(10);
  StepSeconds(5.5f);
  ASSERT_EQ(Shown(), sprites_[1]);
  // Switching off the parent makes the castle inactive too but does not destroy it, so the castle
  // reference stays usable.
  sd::Find("Castle And Background")->SetActive(false);
  // Drops the lines from loading and the damage series, so that the check below judges only what
  // the death logs.
  log().Clear();

  Kill();
  Step();
  for (const sd::LogLine& line : log().lines())
    EXPECT_EQ(line.level, sd::LogLevel::Info) << line.text;
  // The character is still dead here, yet the first picture is back. On an active castle that
  // change waits for the revival.
  EXPECT_EQ(castle.GetComponent<sd::SpriteRenderer>()->sprite, sprites_[0]);
  EXPECT_TRUE(castle.isAlive);
  EXPECT_TRUE(castle.canFire);
  EXPECT_EQ(castle.currentExplosionTime, 0);
  EXPECT_EQ(castle.currentSprite, 0);
}

TEST_F(CastleSiegeTest, TheFirstShotAfterARevivalIsThreeSecondsLate) {
  Castle& castle = LoadSiege(kNoDamageYet);
  Step();
  Kill();
  Step();
  Health().IsDead = false;
  Step();
  ASSERT_TRUE(castle.isAlive);
  const double revivedAt = sd::Time::timeAsDouble();
  const std::vector<double> shots = ShotTimes(9);
  ASSERT_EQ(shots.size(), 1u);
  // The counter climbs from -3 to 4, which takes 7 s, and the warning adds 1 s, making 8. The 9 s
  // window therefore holds this shot and not the next, which is due about 5 s later.
  EXPECT_NEAR(shots[0] - revivedAt, 8.0, 0.1);
}

TEST_F(CastleSiegeTest, AnIncompleteCastleSaysSoAndStaysIdle) {
  Castle& castle = LoadSiege(kNoDamageYet);
  // One explosion time calls for two sprites. The list is cut before the first step, in time for
  // the castle's check.
  castle.castleSprites.resize(1);  // needs one more than explosionTimes
  // A working castle would have warned at 4 s and fired at 5 s by now.
  StepSeconds(6);
  EXPECT_TRUE(log().Contains(sd::LogLevel::Error,
                             "Castle: castleSprites needs one more entry than explosionTimes; the "
                             "castle stays idle"));
  EXPECT_EQ(CountNamed("Warning") + CountNamed("FireBall"), 0);
}

TEST_F(CastleSiegeTest, MissingPartnersOfAShotAreLoggedAndTheShotGoesAsFarAsItCan) {
  struct Case {
    const char* what;
    void (*remove)(Castle&);
    const char* line;
    bool shellFlies;
  };
  const Case cases[] = {
      {"no sound service", [](Castle&) { sd::DestroyImmediate(sd::Find("Audio")); },
       "Castle: no AudioPlayer in the scene; shot sound skipped", true},
      {"no main camera", [](Castle&) { sd::DestroyImmediate(sd::Find("Main Camera")); },
       "Castle: no main camera; the fireball has no target", false},
      {"shell without FireBall",
       [](Castle& c) {
         // The blast template has no FireBall component, and its objects are named Blast, so the
         // search for FireBall objects below comes back empty.
         c.fireShootTemplate =
             sd::Resources::Load<sd::ObjectTemplate>("templates/hazards/test_blast");
       },
       "Castle: fireShootTemplate has no FireBall; the shell does not fly", false},
  };
  for (const Case& c : cases) {
    Castle& castle = LoadSiege(kNoDamageYet);
    // Done after loading and before the first step, so the castle meets the gap only when it
    // fires. The next case loads a fresh scene, which brings the removed object back.
    c.remove(castle);
    log().Clear();
    // The muzzle effect appears in all three cases, so it marks the moment of the shot even when
    // no shell flies.
    ASSERT_TRUE(StepUntil([] { return CountNamed("Muzzle") == 1; }, 400)) << c.what;
    EXPECT_TRUE(log().Contains(c.line)) << c.what << "\n" << log().Dump();
    const auto shells = Named("FireBall");
    if (!c.shellFlies) {
      // Covers two outcomes: no FireBall object at all, or one left with NO_TARGET because there
      // was no camera to aim by. The empty check comes first, so shells[0] is read only if it
      // exists.
      EXPECT_TRUE(shells.empty() ||
                  shells[0]->GetComponent<FireBall>()->Target == FireBall::NO_TARGET)
          << c.what;
    } else {
      ASSERT_EQ(shells.size(), 1u) << c.what;
      EXPECT_NE(shells[0]->GetComponent<FireBall>()->Target, FireBall::NO_TARGET) << c.what;
    }
  }
}

// ---- Boss2Manager -------------------------------------------------------------------------

TEST_F(CastleSiegeTest, TheFollowerIsSwitchedOnByTheCastleAndKeepsLevelWithTheCharacter) {
  LoadSiege(kNoDamageYet);
  // The scene text has the manager disabled and no step has run yet, so the castle must have
  // enabled it while the scene was loading.
  EXPECT_TRUE(Manager().enabled());
  Step();
  EXPECT_TRUE(sd::Find("Boss View") != nullptr);  // Find sees active objects only
  sd::Transform& siege = sd::Find("Castle And Background")->transform();
  // The goal is x = 10 + 6 = 16. The y of 5 is there to show that the siege follows sideways only
  // and keeps its own height.
  sd::Find("Player")->transform().SetPosition({10, 5, 0});
  Step();
  EXPECT_NEAR(siege.position().x, 7, 1e-4);  // at most 1 unit per frame towards 16
  EXPECT_NEAR(siege.position().y, 0, 1e-4);
  Manager().SetMoveSmoothness(100);
  Step();
  // The 9 units still to go are within the new limit of 100, so one frame lands on the goal
  // without overshooting it.
  EXPECT_NEAR(siege.position().x, 16, 1e-4);
}

TEST_F(CastleSiegeTest, TheSiegeEndsOnceTheSongPassesTheEndOfPartTwo) {
  LoadSiege(kNoDamageYet);
  sd::SceneObject& triggerObject = sd::CreateObject("Transition Trigger");
  auto& trigger = triggerObject.AddComponent<runner::TransitionTrigger>();
  // The second time, 200, is the one that ends the siege.
  trigger.transitionTimes = {100, 200, 250, 280};
  Step();
  ASSERT_NE(sd::Find("Boss View"), nullptr);
  SetSong(200);
  Step();
  // Reaching 200 exactly is not enough; the song has to be past it, as at 200.5 below.
  EXPECT_TRUE(Manager().enabled());
  SetSong(200.5f);
  sd::Find("Player")->transform().SetPosition({10, 0, 0});
  Step();
  EXPECT_FALSE(Manager().enabled());
  EXPECT_EQ(sd::Find("Boss View"), nullptr);
  // The step that ends the siege still moves it once, from 6 towards 16 by the limit of 1.
  EXPECT_NEAR(sd::Find("Castle And Background")->transform().position().x, 7, 1e-4);  // last move
}

}  // namespace
