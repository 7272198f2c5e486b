// The platformer character's health and power states: hurt blinking without a second hit and
// without knockback, the knockback of a fatal hit, the two kinds of god mode and the contact damage
// it deals, dodges that do or do not ignore hits, healing, and a kill that happens only once.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platformer/CombatSupport.h"
#include "platformer/GlobalValue.h"

namespace {

using platformer::GameState;
using platformer::GodType;

// Each test starts a level, sets the character's state by hand, and then calls TakeDamage, Kill or
// GiveHealth directly instead of waiting for a physics contact. That fixes the exact frame of a
// hit, so the timed tests can count 60 frames as one second. Hero() is looked up anew on each
// call, which lets the table-driven tests restart the level for every row.
class PlayerHealthTest : public platformertest::CombatTest {
 protected:
  // Puts a bare object at world position x, level with a standing character. Only its side and its
  // layer matter to the hits; a test that needs it to have health adds a component.
  static sd::SceneObject& Enemy(float x) {
    sd::SceneObject& o = sd::CreateObject("Enemy");
    o.layer = sd::Layers::NameToLayer("Enemies");
    o.transform().SetPosition({x, 0.66f, 0});
    return o;
  }
  // Any colour but white counts as tinted. The sprite pointer is dereferenced unchecked, so a test
  // must assign imageCharacterSprite first.
  static bool Tinted() { return !(Hero().imageCharacterSprite->color == sd::Color::White()); }
};

TEST_F(PlayerHealthTest, AHitBlinksForItsTimeIgnoresFurtherHitsAndDoesNotPush) {
  StartLevel();
  auto& sprite = Hero().gameObject().AddComponent<sd::SpriteRenderer>();
  Hero().imageCharacterSprite = &sprite;
  Hero().maxHealth = 3;
  Hero().Health = 3;
  // Cleared so that the velocity check after the hit sees only what the hit itself did.
  Hero().velocity = {0, 0, 0};
  sd::SceneObject& enemy = Enemy(Hero().transform().position().x + 2);
  Hero().TakeDamage(1, {0, 0}, &enemy, {0, 0, 0});
  EXPECT_EQ(Hero().Health, 2);
  EXPECT_TRUE(Hero().isBlinking);
  EXPECT_FLOAT_EQ(Hero().velocity.x, 0);  // a surviving character is not knocked back
  EXPECT_TRUE(sprite.color == Hero().godBlinkColor);
  int tintedFrames = 0;
  for (int frame = 0; frame < 21; ++frame) {  // 0.35 s
    // Hits again before every step, so a single one getting through the blink would lower Health
    // below 2.
    Hero().TakeDamage(1, {0, 0}, &enemy, {0, 0, 0});
    Step();
    tintedFrames += Tinted() ? 1 : 0;
  }
  EXPECT_EQ(Hero().Health, 2);
  EXPECT_TRUE(Hero().isBlinking);
  // At 60 fps a 0.1 s phase is about 6 frames, so tint, white, tint, white over 21 frames gives
  // about 12. The bounds rule out a single phase (6) and a constant tint (21).
  EXPECT_GT(tintedFrames, 6);  // two tinted phases of 0.1 s
  EXPECT_LT(tintedFrames, 15);
  StepSeconds(0.1f);  // past 0.4 s: two cycles of 0.2 s
  EXPECT_FALSE(Hero().isBlinking);
  EXPECT_FALSE(Tinted());
  // The blink is over, so the same hit counts again: 2 - 1 = 1.
  Hero().TakeDamage(1, {0, 0}, &enemy, {0, 0, 0});
  EXPECT_EQ(Hero().Health, 1);
}

TEST_F(PlayerHealthTest, AFatalHitKnocksTheCharacterAwayFromTheEnemyAndEndsTheLevel) {
  struct Case {
    float enemyOffset;
    // The sign is opposite to the enemy's offset: an enemy 2 to the right throws the character
    // left at -10.
    float expectedVelocityX;
  } cases[] = {{+2, -10}, {-2, +10}};
  for (const Case& c : cases) {
    // A fresh level for each row, because the previous row left the character dead and the game no
    // longer playing.
    StartLevel();
    Hero().Health = 1;
    sd::SceneObject& enemy = Enemy(Hero().transform().position().x + c.enemyOffset);
    Hero().TakeDamage(1, {0, 0}, &enemy, {0, 0, 0});
    EXPECT_FLOAT_EQ(Hero().velocity.x, c.expectedVelocityX) << c.enemyOffset;
    EXPECT_TRUE(Hero().isDead);
    EXPECT_EQ(Hero().Health, 0);
    EXPECT_NE(Game().State, GameState::Playing);
  }
}

TEST_F(PlayerHealthTest, GodModeLastsItsTimeTakesNoDamageAndBlinksOnlyInBlinkingMode) {
  struct Case {
    GodType type;
    bool blinks;
  } cases[] = {{GodType::Blinking, true}, {GodType::FX, false}};
  for (const Case& c : cases) {
    StartLevel();
    auto& sprite = Hero().gameObject().AddComponent<sd::SpriteRenderer>();
    Hero().imageCharacterSprite = &sprite;
    Hero().godEffectType = c.type;
    Hero().Health = 3;
    Hero().InitGodmode();
    sd::SceneObject& enemy = Enemy(Hero().transform().position().x + 1);
    int tintedFrames = 0;
    for (int frame = 0; frame < 60 * 6; ++frame) {
      Hero().TakeDamage(1, {0, 0}, &enemy, {0, 0, 0});
      Step();
      tintedFrames += Tinted() ? 1 : 0;
    }
    EXPECT_TRUE(Hero().GodMode);
    EXPECT_EQ(Hero().Health, 3);
    EXPECT_FLOAT_EQ(Hero().velocity.x, 0);
    // Checks both directions: blinking must tint more than 60 of the 360 frames, and the other
    // mode must not.
    EXPECT_EQ(tintedFrames > 60, c.blinks) << tintedFrames;
    // If this call restarted the 7 s, god mode would still be on after the next step, at 7.1 s.
    Hero().InitGodmode();  // already on: changes nothing
    StepSeconds(1.1f);     // 7 s in all
    EXPECT_FALSE(Hero().GodMode);
    EXPECT_FALSE(Tinted());
  }
}

TEST_F(PlayerHealthTest, AnEnemyTouchingAGodModeCharacterTakesItsDamageAtMostTwiceASecond) {
  StartLevel();
  Hero().InitGodmode();
  platformer::TrainingDummy& dummy = Dummy({Hero().transform().position().x + 1, 0.8f}, 1000);
  sd::SceneObject& outsider = Enemy(Hero().transform().position().x - 1);
  // Replaces the layer Enemy() set. The health matches the other dummy's, so a loss here would
  // mean the layer was not checked.
  outsider.layer = sd::Layers::NameToLayer("Enemy");  // not "Enemies": never hurt
  auto& sparedDummy = outsider.AddComponent<platformer::TrainingDummy>();
  sparedDummy.health = 1000;
  for (int frame = 0; frame < 60 * 2; ++frame) {  // 2 s of contact every frame
    Hero().TakeDamage(5, {0, 0}, &dummy.gameObject(), {0, 0, 0});
    Hero().TakeDamage(5, {0, 0}, &outsider, {0, 0, 0});
    Step();
  }
  EXPECT_EQ(dummy.lastDamage, 50);
  // The 5 passed to TakeDamage is the hit on the character; the dummy loses 50 each time, so four
  // hits leave 800.
  EXPECT_EQ(dummy.health, 1000 - 4 * 50);  // at 0, 0.5+, 1.0+, 1.5+ s
  EXPECT_EQ(sparedDummy.health, 1000);
}

TEST_F(PlayerHealthTest, ADodgeOverObjectsIgnoresHitsAndAHittingDodgeDoesNot) {
  struct Case {
    platformer::DoggeType type;
    int healthAfter;
  } cases[] = {{platformer::DoggeType::OverObject, 3}, {platformer::DoggeType::HitObject, 2}};
  for (const Case& c : cases) {
    StartLevel();
    Hero().Health = 3;
    Hero().doggeType = c.type;
    Hero().Dogge(false);
    // Without a running dodge the HitObject row would lose its health point anyway and pass for
    // the wrong reason.
    ASSERT_TRUE(Hero().isDogging);
    Hero().TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_EQ(Hero().Health, c.healthAfter);
  }
}

TEST_F(PlayerHealthTest, HealingStopsAtFullHealthAndAKillHappensOnlyWhilePlaying) {
  StartLevel();
  Hero().maxHealth = 3;
  Hero().Health = 2;
  // 2 + 5 would be 7; maxHealth caps it at 3.
  Hero().GiveHealth(5, nullptr);
  EXPECT_EQ(Hero().Health, 3);
  Hero().Kill();
  EXPECT_TRUE(Hero().isDead);
  EXPECT_EQ(Hero().Health, 0);
  EXPECT_FLOAT_EQ(Hero().velocity.y, 7);
  // Wipes the first hop's speed, so a second hop would show up as 7 again.
  Hero().velocity = {0, 0, 0};
  Hero().Kill();  // not playing any more: nothing happens (no second hop)
  EXPECT_FLOAT_EQ(Hero().velocity.y, 0);
}

TEST_F(PlayerHealthTest, TheShieldUpgradeTakesItsPowerOffEveryHitButLeavesAtLeastOne) {
  struct Case {
    float shield;  // the stored "shield" power
    int damage;
    // Damage less the whole part of the shield, but at least 1: 5 - 2 = 3 for a shield of 2.7,
    // while 2 - 4 still costs 1. Negative and NaN powers count as no shield.
    int lost;
  } cases[] = {
      {0, 5, 5},     {2, 5, 3},
      {3, 5, 2},     {4, 5, 1},
      {4, 2, 1},     {2.7f, 5, 3},  // truncated, as the shop shows it ("+2")
      {-3, 5, 5},    {std::numeric_limits<float>::quiet_NaN(), 5, 5},
      {3e38f, 5, 1},  // damaged
  };
  for (const Case& c : cases) {
    platformer::GlobalValue::UpgradeItemPower("shield", c.shield);
    StartLevel();
    // 10 is above the largest damage in the table, so the character survives and the loss can be
    // read as a difference.
    Hero().maxHealth = Hero().Health = 10;
    Hero().TakeDamage(c.damage, {0, 0}, &Enemy(Hero().transform().position().x + 2), {0, 0, 0});
    EXPECT_EQ(10 - Hero().Health, c.lost) << "shield " << c.shield << ", damage " << c.damage;
  }
}

}  // namespace
