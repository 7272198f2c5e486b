// Damage areas and kill-on-touch hazards against the character, and the small sound pieces of a
// level: the music change point and the sounds that are audible only near the character.
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/physics/PhysicsBody.h"
#include "platformer/ChangeGameMusic.h"
#include "platformer/CombatSupport.h"
#include "platformer/GiveDamageToTarget.h"
#include "platformer/KillPlayerOnTouch.h"
#include "platformer/PlaySoundWhenObjMovingHelper.h"
#include "platformer/PlaySoundWhenPlayerInRange.h"
#include "platformer/SoundManager.h"

namespace {

using platformer::GameState;

// Builds on CombatTest, so each test gets the dummy and block helpers together with a playable
// scene. Everything is placed relative to the character's current x, which keeps the distances
// right wherever the level starts it.
class DamageAreasAndSoundsTest : public platformertest::CombatTest {
 protected:
  float HeroX() { return Hero().transform().position().x; }
  // Centred at y 0.7, a 1 x 1 area spans y 0.2 to 1.2 and so overlaps a character standing at
  // about 0.66. As a trigger it reports contact without blocking movement.
  sd::SceneObject& Area(const char* name, float dx) {
    sd::SceneObject& o = Block(name, "Default", {HeroX() + dx, 0.7f}, {1, 1});
    o.GetComponent<sd::BoxCollider>()->SetTrigger(true);
    return o;
  }
};

TEST_F(DamageAreasAndSoundsTest, ADamageAreaHurtsAgainAtItsRateOrOncePerActivation) {
  struct Case {
    bool repeat;
    // Ten hits of 20 leave 800, and the check accepts 780 to 820; a single hit must leave exactly
    // 980.
    int healthAfter;  // of 1000 after 1 s in the area at 20 a hit
  } cases[] = {{true, 1000 - 20 * 10}, {false, 980}};
  for (const Case& c : cases) {
    StartLevel();
    platformer::TrainingDummy& dummy = Dummy({HeroX() + 4, 0.8f}, 1000);
    sd::SceneObject& area = Area("Spikes", 4);
    auto& damage = area.AddComponent<platformer::GiveDamageToTarget>();
    damage.targetLayer = sd::LayerMask::GetMask({"Enemies"});
    damage.repeatDamage = c.repeat;
    // A kinematic body is not pulled by gravity, so the dummy stays inside the area for the whole
    // second.
    dummy.gameObject().AddComponent<sd::PhysicsBody>().SetBodyType(sd::BodyType::Kinematic);
    StepSeconds(1);
    // Every 0.1 s while it stays (allowing one step either way for the fixed-step timing).
    EXPECT_NEAR(dummy.health, c.healthAfter, c.repeat ? 20 : 0) << c.repeat;
  }
}

TEST_F(DamageAreasAndSoundsTest, AKillZoneSparesAGodModeCharacterOnlyWhenItsObstaclesLetItThrough) {
  // Only god mode together with Through survives: GetKill overrides god mode, and Through alone
  // protects nobody.
  struct Case {
    platformer::GodObstacles obstacles;
    bool god;
    bool dies;
  } cases[] = {{platformer::GodObstacles::Through, true, false},
               {platformer::GodObstacles::GetKill, true, true},
               {platformer::GodObstacles::Through, false, true}};
  for (const Case& c : cases) {
    StartLevel();
    Hero().godObstacles = c.obstacles;
    if (c.god) Hero().InitGodmode();
    sd::SceneObject& lava = Area("Lava", 0);
    // The area already overlaps the character, so it is switched off until the hazard component is
    // attached and contact begins with the hazard in place.
    lava.SetActive(false);
    lava.AddComponent<platformer::KillPlayerOnTouch>();
    lava.SetActive(true);
    Step(3);
    // A death may leave the state at Dead or, with enough coins, at Waiting, so the check only
    // asks whether play has stopped.
    EXPECT_EQ(Game().State != GameState::Playing, c.dies) << static_cast<int>(c.obstacles) << c.god;
  }
}

TEST_F(DamageAreasAndSoundsTest, TheMusicChangesOnceWhenTheCharacterComesBy) {
  StartLevel();
  // The area starts 2.5 units ahead of the character's centre, out of touch until the character is
  // moved onto it.
  sd::SceneObject& point = Area("MusicPoint", 3);
  auto& change = point.AddComponent<platformer::ChangeGameMusic>();
  change.gameMusic = Clip(30);
  Step(3);
  EXPECT_FALSE(change.isWorked);  // nothing but the character counts
  Hero().transform().SetPosition({HeroX() + 3, 0.66f, 0});
  Step(3);
  EXPECT_TRUE(change.isWorked);
  ASSERT_TRUE(platformer::SoundManager::Instance->musicAudio);
  EXPECT_EQ(platformer::SoundManager::Instance->musicAudio->clip, change.gameMusic);
  EXPECT_TRUE(platformer::SoundManager::Instance->musicAudio->loop);
}

TEST_F(DamageAreasAndSoundsTest, NearbySoundsAreAudibleOnlyInRangeAndTheMovingOneOnlyWhileMoving) {
  StartLevel();
  sd::SceneObject& near = sd::CreateObject("Hum");
  near.transform().SetPosition({HeroX() + 3, 1, 0});
  auto& inRange = near.AddComponent<platformer::PlaySoundWhenPlayerInRange>();
  inRange.movingSound = Clip(1);
  sd::SceneObject& platform = sd::CreateObject("Platform");
  platform.transform().SetPosition({HeroX() + 2, 1, 0});
  auto& moving = platform.AddComponent<platformer::PlaySoundWhenObjMovingHelper>();
  moving.movingSound = Clip(1);
  StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(inRange.soundScr->volume, 0.6f);
  EXPECT_FLOAT_EQ(moving.soundScr->volume, 0);  // standing still beside the character
  // One jump of half a unit is the only movement, so the sound can be heard just briefly.
  platform.transform().SetPosition({HeroX() + 2.5f, 1, 0});
  bool heard = false;
  for (int frame = 0; frame < 7; ++frame) {  // the first check after the move
    Step();
    // The result is latched because a later check in the same loop may already find the platform
    // at rest and mute it.
    heard = heard || moving.soundScr->volume == 0.6f;
  }
  EXPECT_TRUE(heard);
  StepSeconds(0.25f);
  EXPECT_FLOAT_EQ(moving.soundScr->volume, 0);  // stopped again
  // Moving the source from 3 to 8 units away takes it out of range while the character stays put.
  near.transform().SetPosition({HeroX() + 8, 1, 0});
  StepSeconds(0.12f);
  EXPECT_FLOAT_EQ(inRange.soundScr->volume, 0);
}

}  // namespace
