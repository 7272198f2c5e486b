// The platformer's saved values: a store written by earlier runs with the old key texts reads back
// unchanged, reads are defaulted and clamped as the saved format says, and the first-run values
// are written once.
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platformer/DefaultValue.h"
#include "platformer/GameMode.h"
#include "platformer/GlobalValue.h"
#include "platformer/PlatformerTestSupport.h"
#include "platformer/ResetData.h"

namespace {

using platformer::GlobalValue;

// Checks the saved values from both sides: through the GlobalValue accessors and through raw reads
// and writes of store(). Raw access shows which key text an accessor uses and whether a clamp
// happens on reading or on writing. Some expectations also depend on whether a DefaultValue
// component exists in the scene, since it supplies fallbacks and first-run values. The last test
// drives GameMode and ResetData, which change the same store.
class SavedValuesTest : public platformertest::PlatformerTest {};

// Values go in by raw key and come out through the accessors. A round trip through a setter and
// its getter would still pass if both moved to a new key, and older saves would then be lost.
TEST_F(SavedValuesTest, AStoreWrittenWithTheOldKeysReadsBackUnchanged) {
  // The key texts exactly as earlier versions wrote them, letter case included.
  store().SetInt("Coins", 321);
  store().SetInt("Bullets", 4);
  store().SetInt("powerBullet", 2);
  store().SetInt("storeGod", 5);
  store().SetInt("SaveLives", 7);
  store().SetInt("LevelHighest", 12);
  store().SetInt("Attempt", 9);
  store().SetInt("Scroll", 3);
  store().SetInt("isSetDefaultValue", 1);
  store().SetInt("isOpenRateButton", 1);
  // An item uses two keys: its name alone holds an integer, and the name followed by
  // "UpgradeItemPower" holds the power as a float.
  store().SetInt("dartHoler", 2);
  store().SetFloat("dartHolerUpgradeItemPower", 2.9f);
  store().SetInt("AteScroll-12", 1);  // level -1, scroll 2
  store().SetInt("AteScroll123", 1);  // level 12, scroll 3
  store().SetInt("choosenCharacterID", 3);
  // The scroll calls without a level take it from here, so SetScrollLevelAte(1) at the end of the
  // test writes "AteScroll121": level 12, then scroll 1, with no separator.
  GlobalValue::levelPlaying = 12;

  EXPECT_EQ(GlobalValue::SavedCoins(), 321);
  EXPECT_EQ(GlobalValue::Bullets(), 4);
  EXPECT_EQ(GlobalValue::powerBullet(), 2);
  EXPECT_EQ(GlobalValue::storeGod(), 5);
  EXPECT_EQ(GlobalValue::SaveLives(), 7);
  EXPECT_EQ(GlobalValue::LevelHighest(), 12);
  EXPECT_EQ(GlobalValue::Attempt(), 9);
  EXPECT_EQ(GlobalValue::Scroll(), 3);
  EXPECT_TRUE(GlobalValue::isSetDefaultValue());
  EXPECT_TRUE(GlobalValue::isOpenRateButton());
  EXPECT_EQ(GlobalValue::UpgradedItem("dartHoler"), 2);
  EXPECT_FLOAT_EQ(GlobalValue::UpgradeItemPower("dartHoler"), 2.9f);
  EXPECT_EQ(GlobalValue::getDartLimited(), 8);  // 6 + (int)2.9
  EXPECT_TRUE(GlobalValue::IsScrollLevelAte(-1, 2));
  EXPECT_TRUE(GlobalValue::IsScrollLevelAte(3));      // level 12 is being played
  EXPECT_TRUE(GlobalValue::IsScrollLevelAte(1, 23));  // the same key text
  EXPECT_EQ(store().GetInt(GlobalValue::ChoosenCharacterID, 1), 3);
  // This key starts with a small letter and the next one with a capital. Making them alike would
  // change a key, and values saved under the old text would no longer be found.
  EXPECT_EQ(GlobalValue::ChoosenCharacterID, "choosenCharacterID");
  EXPECT_EQ(GlobalValue::ChoosenCharacterInstanceID, "ChoosenCharacterInstanceID");
  EXPECT_EQ(GlobalValue::WorldReached, "WorldReached");
  EXPECT_EQ(GlobalValue::Character, "Character");

  GlobalValue::SetScrollLevelAte(1);
  EXPECT_EQ(store().GetInt("AteScroll121", 0), 1);
}

TEST_F(SavedValuesTest, AnEmptyStoreReadsTheDefaults) {
  EXPECT_EQ(GlobalValue::SavedCoins(), 99999);  // no defaults component
  EXPECT_EQ(GlobalValue::Bullets(), 3);
  EXPECT_EQ(GlobalValue::SaveLives(), 6);
  EXPECT_EQ(GlobalValue::LevelHighest(), 1);
  EXPECT_EQ(GlobalValue::Attempt(), 0);
  EXPECT_FALSE(GlobalValue::isSetDefaultValue());
  EXPECT_FALSE(GlobalValue::IsScrollLevelAte(1));
  sd::SceneObject& defaults = sd::CreateObject("Defaults");
  defaults.AddComponent<platformer::DefaultValue>();
  EXPECT_EQ(GlobalValue::SavedCoins(), 100);
}

// Above the capacity stays stored (a bigger holder shows it later); below zero is damage, which
// the read repairs in the store.
TEST_F(SavedValuesTest, DartsAreClampedToTheCapacityOnReadButStoredAsWritten) {
  struct Case {
    int stored;
    float holderPower;
    int reads, keeps;
  } cases[] = {{50, 0, 6, 50}, {-4, 0, 0, 0}, {5, 0, 5, 5}, {50, 2.9f, 8, 50}, {7, 1.0f, 7, 7}};
  for (const Case& c : cases) {
    GlobalValue::UpgradeItemPower("dartHoler", c.holderPower);
    GlobalValue::Bullets(c.stored);
    EXPECT_EQ(GlobalValue::Bullets(), c.reads) << c.stored << " with power " << c.holderPower;
    EXPECT_EQ(store().GetInt("Bullets", 0), c.keeps);
  }
}

// A damaged or edited store: every stored value is brought into its range where it is read,
// stored so, with one log line for it; values in range read back untouched and log nothing.
TEST_F(SavedValuesTest, HostileStoredIntegersReadInTheirRangeWithOneLine) {
  using Read = int (*)();
  struct Case {
    const char* key;
    int stored;
    Read read;
    int reads;
  } cases[] = {
      {"Coins", -5, [] { return GlobalValue::SavedCoins(); }, 0},
      {"Coins", INT_MIN, [] { return GlobalValue::SavedCoins(); }, 0},
      {"Coins", INT_MAX, [] { return GlobalValue::SavedCoins(); }, INT_MAX},
      {"SaveLives", -1, [] { return GlobalValue::SaveLives(); }, 0},
      {"SaveLives", INT_MAX, [] { return GlobalValue::SaveLives(); }, INT_MAX},
      {"powerBullet", -7, [] { return GlobalValue::powerBullet(); }, 0},
      {"storeGod", INT_MIN, [] { return GlobalValue::storeGod(); }, 0},
      {"Bullets", INT_MIN, [] { return GlobalValue::Bullets(); }, 0},
      {"LevelHighest", 0, [] { return GlobalValue::LevelHighest(); }, 1},
      {"LevelHighest", -3, [] { return GlobalValue::LevelHighest(); }, 1},
      {"Attempt", -2, [] { return GlobalValue::Attempt(); }, 0},
      {"Scroll", -9, [] { return GlobalValue::Scroll(); }, 0},
      {"sword", -1, [] { return GlobalValue::UpgradedItem("sword"); }, 0},
      {"dartHoler", INT_MIN, [] { return GlobalValue::UpgradedItem("dartHoler"); }, 0},
  };
  for (const Case& c : cases) {
    const std::string at = std::string(c.key) + " = " + std::to_string(c.stored);
    log().Clear();
    store().SetInt(c.key, c.stored);
    EXPECT_EQ(c.read(), c.reads) << at;
    EXPECT_EQ(c.read(), c.reads) << at;
    EXPECT_EQ(store().GetInt(c.key, 12345), c.reads) << at;
    EXPECT_EQ(log().lines().size(), c.stored == c.reads ? 0u : 1u) << at << "\n" << log().Dump();
  }
}

// Upgrade powers far out of range or not numbers: the read gives a power whose conversion to
// int is exact, so the dart holder, the damage bonuses and the shop's "+N" stay sane.
TEST_F(SavedValuesTest, HostileUpgradePowersReadWithinTheirRange) {
  const float inf = std::numeric_limits<float>::infinity(), top = 999;  // the powers' range
  struct Case {
    float stored, reads;
  } cases[] = {{3e38f, top},
               {inf, top},
               {-inf, -top},
               {-3e38f, -top},
               {std::numeric_limits<float>::quiet_NaN(), 0},
               {2.9f, 2.9f},
               {top, top}};
  for (const Case& c : cases) {
    log().Clear();
    store().SetFloat("dartHolerUpgradeItemPower", c.stored);
    EXPECT_FLOAT_EQ(GlobalValue::UpgradeItemPower("dartHoler"), c.reads) << c.stored;
    EXPECT_EQ(GlobalValue::getDartLimited(), 6 + static_cast<int>(c.reads)) << c.stored;
    EXPECT_EQ(log().lines().size(), c.stored == c.reads ? 0u : 1u) << c.stored;
  }
}

TEST_F(SavedValuesTest, LivesNeverStoreBelowZeroAndFlagsReadTrueOnlyForOne) {
  GlobalValue::SaveLives(-3);
  // The fallback of 99 tells a stored 0 from a key that was never written.
  EXPECT_EQ(store().GetInt("SaveLives", 99), 0);
  for (int stored : {0, 2, -1}) {
    store().SetInt("isOpenRateButton", stored);
    EXPECT_FALSE(GlobalValue::isOpenRateButton()) << stored;
  }
  store().SetInt("AteScroll12", 2);
  EXPECT_FALSE(GlobalValue::IsScrollLevelAte(1, 2));
}

TEST_F(SavedValuesTest, FirstRunValuesAreWrittenOnce) {
  sd::SceneObject& object = sd::CreateObject("Defaults");
  auto& defaults = object.AddComponent<platformer::DefaultValue>();
  defaults.defaultBullet = 4;
  defaults.defaultPowerBullet = 2;
  defaults.defaultGodItem = 1;
  GlobalValue::ApplyFirstRunDefaults();
  EXPECT_EQ(GlobalValue::Bullets(), 4);
  EXPECT_EQ(GlobalValue::powerBullet(), 2);
  EXPECT_EQ(GlobalValue::storeGod(), 1);
  EXPECT_EQ(GlobalValue::SaveLives(), 3);
  EXPECT_FALSE(store().HasKey("Coins"));
  // These differ from the first-run 4 darts and 3 lives, so a second write would show.
  GlobalValue::Bullets(1);
  GlobalValue::SaveLives(9);
  GlobalValue::ApplyFirstRunDefaults();  // a second start of the home scene
  EXPECT_EQ(GlobalValue::Bullets(), 1);
  EXPECT_EQ(GlobalValue::SaveLives(), 9);
}

TEST_F(SavedValuesTest, AFirstRunWithoutTheDefaultsComponentOnlySetsTheFlag) {
  GlobalValue::ApplyFirstRunDefaults();
  EXPECT_TRUE(GlobalValue::isSetDefaultValue());
  EXPECT_FALSE(store().HasKey("Bullets"));
  EXPECT_FALSE(store().HasKey("SaveLives"));
}

TEST_F(SavedValuesTest, TheStorePageRewardIsPaidOnceAndResetAndUnlockAllRewriteTheStore) {
  std::vector<std::string> opened;
  sd::Application::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  auto& mode = sd::CreateObject("GameMode").AddComponent<platformer::GameMode>();
  mode.storeLink = "https://example.org/store";
  GlobalValue::SavedCoins(50);
  mode.OpenStoreLink();
  mode.OpenStoreLink();
  EXPECT_EQ(GlobalValue::SavedCoins(), 250);  // 200 once
  EXPECT_TRUE(GlobalValue::isOpenRateButton());
  EXPECT_EQ(opened.size(), 2u);
  // The opener captures the local vector by reference, so it must be replaced before the test
  // returns.
  sd::Application::SetUrlOpener({});

  auto& reset = sd::CreateObject("Settings").AddComponent<platformer::ResetData>();
  reset.UnlockAll();
  EXPECT_EQ(store().GetInt("WorldReached", 1), 2147483647);
  EXPECT_EQ(GlobalValue::LevelHighest(), 9999);
  // Set first so that Reset has a flag to clear; otherwise the check for false below would prove
  // nothing.
  GlobalValue::isSetDefaultValue(true);
  reset.Reset();
  EXPECT_EQ(GlobalValue::SavedCoins(), 99999);  // the default again
  EXPECT_FALSE(GlobalValue::isSetDefaultValue());
  EXPECT_FALSE(GlobalValue::isOpenRateButton());
  EXPECT_EQ(GlobalValue::LevelHighest(), 1);
}

}  // namespace
