// Platformer saved values over the engine's settings store.
#include "platformer/GlobalValue.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/storage/Settings.h"
#include "platformer/DefaultValue.h"

namespace platformer {

namespace {

// Reads and writes the game's saved numbers and flags through the current settings store. The
// integer getters go through ReadInt, which repairs a value below its lower limit and stores it,
// so a read can also write. Most setters store what they are given, leaving the limits to the next
// read. ApplyFirstRunDefaults fills the stocks once, guarded by a saved flag.
sd::Settings& Store() {
  return sd::Settings::Current();
}

// A flag reads as set only when the stored integer is exactly 1.
bool ReadFlag(const std::string& key) {
  return Store().GetInt(key, 0) == 1;
}

void WriteFlag(const std::string& key, bool value) {
  Store().SetInt(key, value ? 1 : 0);
}

void ReportRepair(const std::string& key, const std::string& held, const std::string& now) {
  sd::Log::Warning("SAVE: \"" + key + "\" held " + held + ", out of its range; now " + now);
}

std::string FloatText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

// A stored integer below `low` (a damaged or edited store) is brought up to it and stored so,
// with one log line; an absent key reads `fallback`.
int ReadInt(const std::string& key, int fallback, int low) {
  const int value = Store().GetInt(key, fallback);
  if (value >= low) return value;
  const int fixed = low;
  Store().SetInt(key, fixed);
  ReportRepair(key, std::to_string(value), std::to_string(fixed));
  return fixed;
}

}  // namespace

int GlobalValue::Sum(int a, int b) {
  // Added in 64 bits so the sum cannot overflow before the clamp: 2147483647 plus 1 stays
  // 2147483647.
  const int64_t sum = int64_t{a} + int64_t{b};
  return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}

int GlobalValue::SavedCoins() {
  // Applies only while no coin value is stored; reading the fallback does not save it.
  const int fallback = DefaultValue::Instance ? DefaultValue::Instance->defaultCoin : 99999;
  return ReadInt(Coins, fallback, 0);
}
void GlobalValue::SavedCoins(int value) {
  Store().SetInt(Coins, value);
}

int GlobalValue::Bullets() {
  // Above the capacity is a normal stored value (the capacity may grow); below 0 is damage.
  return std::min(ReadInt("Bullets", 3, 0), std::max(0, getDartLimited()));
}
void GlobalValue::Bullets(int value) {
  Store().SetInt("Bullets", value);
}

int GlobalValue::getDartLimited() {
  // The upgrade power is cut to a whole number: a base of 6 with a power of 2.5 gives 8. The power
  // may be negative, which is why Bullets() keeps the capacity at 0 or above.
  return Sum(normalBulletLimited, static_cast<int>(UpgradeItemPower("dartHoler")));
}

int GlobalValue::powerBullet() {
  return ReadInt("powerBullet", 0, 0);
}
void GlobalValue::powerBullet(int value) {
  Store().SetInt("powerBullet", value);
}

int GlobalValue::storeGod() {
  return ReadInt("storeGod", 0, 0);
}
void GlobalValue::storeGod(int value) {
  Store().SetInt("storeGod", value);
}

int GlobalValue::SaveLives() {
  return ReadInt("SaveLives", 6, 0);
}
void GlobalValue::SaveLives(int value) {
  // Limited on writing as well as on reading, so a negative count is never stored through here.
  Store().SetInt("SaveLives", std::max(value, 0));
}

int GlobalValue::LevelHighest() {
  // Level 1 is both the value of a fresh store and the lowest one accepted.
  return ReadInt("LevelHighest", 1, 1);
}
void GlobalValue::LevelHighest(int value) {
  Store().SetInt("LevelHighest", value);
}

int GlobalValue::Attempt() {
  return ReadInt("Attempt", 0, 0);
}
void GlobalValue::Attempt(int value) {
  Store().SetInt("Attempt", value);
}

int GlobalValue::Scroll() {
  return ReadInt("Scroll", 0, 0);
}
void GlobalValue::Scroll(int value) {
  Store().SetInt("Scroll", value);
}

bool GlobalValue::isSetDefaultValue() {
  return ReadFlag("isSetDefaultValue");
}
void GlobalValue::isSetDefaultValue(bool value) {
  WriteFlag("isSetDefaultValue", value);
}

bool GlobalValue::isOpenRateButton() {
  return ReadFlag("isOpenRateButton");
}
void GlobalValue::isOpenRateButton(bool value) {
  WriteFlag("isOpenRateButton", value);
}

std::string GlobalValue::ScrollKey(int level, int scrollID) {
  return "AteScroll" + std::to_string(level) + std::to_string(scrollID);
}

// Files the scroll under levelPlaying, so that must already hold the level being played.
void GlobalValue::SetScrollLevelAte(int scrollID) {
  Store().SetInt(ScrollKey(levelPlaying, scrollID), 1);
}
bool GlobalValue::IsScrollLevelAte(int scrollID) {
  return IsScrollLevelAte(levelPlaying, scrollID);
}
bool GlobalValue::IsScrollLevelAte(int level, int scrollID) {
  return ReadFlag(ScrollKey(level, scrollID));
}

int GlobalValue::UpgradedItem(const std::string& name) {
  // The name itself is the key, while the power of the same item is kept under the name plus a
  // suffix: "dart" and "dartUpgradeItemPower".
  return ReadInt(name, 0, 0);
}
void GlobalValue::UpgradedItem(const std::string& name, int value) {
  Store().SetInt(name, value);
}

float GlobalValue::UpgradeItemPower(const std::string& name) {
  const std::string key = name + "UpgradeItemPower";
  const float value = Store().GetFloat(key, 0.0f);
  if (std::abs(value) <= kMaxUpgradePower) return value;  // false for not-a-number too
  // The sign is kept when the size is cut: -5000 becomes -999, and not-a-number becomes 0.
  const float fixed = std::isnan(value) ? 0.0f : std::copysign(kMaxUpgradePower, value);
  Store().SetFloat(key, fixed);
  ReportRepair(key, FloatText(value), FloatText(fixed));
  return fixed;
}
void GlobalValue::UpgradeItemPower(const std::string& name, float value) {
  Store().SetFloat(name + "UpgradeItemPower", value);
}

void GlobalValue::ApplyFirstRunDefaults() {
  if (isSetDefaultValue()) return;
  // Set before the defaults component is looked for: a first run without it writes nothing else.
  isSetDefaultValue(true);
  const DefaultValue* defaults = DefaultValue::Instance;
  // The stocks then stay absent and read as the getters' own fallbacks, such as 3 darts and 6
  // lives.
  if (!defaults) return;
  // The largest int stands for an unlimited stock, though Bullets() still returns no more than the
  // dart capacity.
  Bullets(defaults->defaultBulletMax ? 2147483647 : defaults->defaultBullet);
  powerBullet(defaults->defaultPowerBullet);
  storeGod(defaults->defaultGodItem);
  SaveLives(defaults->defaultLives);
}

}  // namespace platformer
