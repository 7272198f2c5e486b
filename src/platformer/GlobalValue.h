// The platformer's process-wide values and its typed accessors over the persisted key-value store.
// The key texts, value types and read defaults are the saved format: stores written by earlier
// runs must read back unchanged, so they must not change (letter case included).
// Depends on: platform storage, platform audio's SoundSwitches (the music and sound switches of
// both modes).
#pragma once

#include <string>

#include "platform/audio/SoundSwitches.h"

namespace platformer {

// Upgrade items; the member names are the persisted keys of their upgrade steps.
enum class UPGRADE_ITEM_TYPE { sword = 0, dart = 1, dartHoler = 2, shield = 3, doggeRecharge = 4 };

class GlobalValue {
 public:
  // ---- process-wide values (not persisted) ----
  static inline bool isFirstOpenMainMenu = true;
  static inline int levelPlaying = -1;            // the level being played; -1 until one is chosen
  static inline bool openLevelMapOnHome = false;  // the home scene opens on its level map once
  static inline const std::string WorldReached = "WorldReached";
  static inline const std::string Coins = "Coins";
  static inline const std::string Character = "Character";
  static inline const std::string ChoosenCharacterID = "choosenCharacterID";
  static inline const std::string ChoosenCharacterInstanceID = "ChoosenCharacterInstanceID";
  static inline int normalBulletLimited = 6;  // base dart capacity
  static inline bool& isSound = sd::SoundSwitches::effects;
  static inline bool& isMusic = sd::SoundSwitches::music;
  static inline int CurrentLevelCoins = 0;  // coin pickups of the current level

  // ---- persisted values ----
  // Every read brings a stored value into its range (coins, stocks, lives, counts and upgrade
  // levels 0 and up, the highest level 1 and up, upgrade powers within +-kMaxUpgradePower, not a
  // number as 0), storing the repaired value with one log line "SAVE: ...".
  static constexpr float kMaxUpgradePower = 999.0f;
  static int SavedCoins();
  static void SavedCoins(int value);
  static int Bullets();  // clamped to 0 .. getDartLimited()
  static void Bullets(int value);
  static int getDartLimited();
  static int powerBullet();
  static void powerBullet(int value);
  static int storeGod();
  static void storeGod(int value);
  static int SaveLives();
  static void SaveLives(int value);  // stores max(value, 0)
  static int LevelHighest();
  static void LevelHighest(int value);
  static int Attempt();
  static void Attempt(int value);
  static int Scroll();
  static void Scroll(int value);
  static bool isSetDefaultValue();
  static void isSetDefaultValue(bool value);
  static bool isOpenRateButton();
  static void isOpenRateButton(bool value);
  static void SetScrollLevelAte(int scrollID);
  static bool IsScrollLevelAte(int scrollID);
  static bool IsScrollLevelAte(int level, int scrollID);
  static int UpgradedItem(const std::string& name);
  static void UpgradedItem(const std::string& name, int value);
  static float UpgradeItemPower(const std::string& name);
  static void UpgradeItemPower(const std::string& name, float value);

  // a + b, saturated at the int limits: what stored counts are added with.
  static int Sum(int a, int b);

  // The key of scroll `scrollID` of `level`: "AteScroll", the level and the scroll in decimal.
  static std::string ScrollKey(int level, int scrollID);
  // The first-run values, applied once per store (the home scene runs this when it starts).
  static void ApplyFirstRunDefaults();
};

}  // namespace platformer
