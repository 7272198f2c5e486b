// Platformer saved values over the engine's settings store.
#include "platformer/GlobalValue.h"

#include <algorithm>

#include "platform/storage/Settings.h"
#include "platformer/DefaultValue.h"

namespace platformer {

namespace {

// Gives the platformer typed access to the engine's integer and float settings. The getters and
// setters go straight to the current store and cache nothing, so a written value is what the next
// read starts from. Limits sit on one side only: dart stock is clamped when read, lives when
// written. ApplyFirstRunDefaults seeds a new store through the same setters, guarded by its own
// saved flag.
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

}  // namespace

int GlobalValue::SavedCoins() {
  // The fallback is only returned, not stored, so until coins are first saved the result follows
  // whether a DefaultValue instance exists at that moment.
  const int fallback = DefaultValue::Instance ? DefaultValue::Instance->defaultCoin : 99999;
  return Store().GetInt(Coins, fallback);
}
void GlobalValue::SavedCoins(int value) {
  Store().SetInt(Coins, value);
}

int GlobalValue::Bullets() {
  // The stored count may exceed the capacity; only the result is cut, so 10 stored with a capacity
  // of 6 reads as 6. The inner max keeps the upper bound from falling below 0, since std::clamp is
  // undefined when its bounds cross.
  return std::clamp(Store().GetInt("Bullets", 3), 0, std::max(0, getDartLimited()));
}
void GlobalValue::Bullets(int value) {
  Store().SetInt("Bullets", value);
}

int GlobalValue::getDartLimited() {
  // The cast drops the fraction: a base of 6 with a power of 2.9 gives 8.
  return normalBulletLimited + static_cast<int>(UpgradeItemPower("dartHoler"));
}

int GlobalValue::powerBullet() {
  return Store().GetInt("powerBullet", 0);
}
void GlobalValue::powerBullet(int value) {
  Store().SetInt("powerBullet", value);
}

int GlobalValue::storeGod() {
  return Store().GetInt("storeGod", 0);
}
void GlobalValue::storeGod(int value) {
  Store().SetInt("storeGod", value);
}

int GlobalValue::SaveLives() {
  return Store().GetInt("SaveLives", 6);
}
void GlobalValue::SaveLives(int value) {
  Store().SetInt("SaveLives", std::max(value, 0));
}

int GlobalValue::LevelHighest() {
  return Store().GetInt("LevelHighest", 1);
}
void GlobalValue::LevelHighest(int value) {
  Store().SetInt("LevelHighest", value);
}

int GlobalValue::Attempt() {
  return Store().GetInt("Attempt", 0);
}
void GlobalValue::Attempt(int value) {
  Store().SetInt("Attempt", value);
}

int GlobalValue::Scroll() {
  return Store().GetInt("Scroll", 0);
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

void GlobalValue::SetScrollLevelAte(int scrollID) {
  // Writes under the level in levelPlaying, so that must be set before a scroll is taken. The
  // one-argument IsScrollLevelAte uses the same level.
  Store().SetInt(ScrollKey(levelPlaying, scrollID), 1);
}
bool GlobalValue::IsScrollLevelAte(int scrollID) {
  return IsScrollLevelAte(levelPlaying, scrollID);
}
bool GlobalValue::IsScrollLevelAte(int level, int scrollID) {
  return ReadFlag(ScrollKey(level, scrollID));
}

int GlobalValue::UpgradedItem(const std::string& name) {
  // The bare item name is the key of the upgrade step; the item's power lies under the name plus a
  // suffix, so the two do not overwrite each other.
  return Store().GetInt(name, 0);
}
void GlobalValue::UpgradedItem(const std::string& name, int value) {
  Store().SetInt(name, value);
}

float GlobalValue::UpgradeItemPower(const std::string& name) {
  return Store().GetFloat(name + "UpgradeItemPower", 0.0f);
}
void GlobalValue::UpgradeItemPower(const std::string& name, float value) {
  Store().SetFloat(name + "UpgradeItemPower", value);
}

void GlobalValue::ApplyFirstRunDefaults() {
  if (isSetDefaultValue()) return;
  // Set before the defaults component is looked for: a first run without it writes nothing else.
  isSetDefaultValue(true);
  const DefaultValue* defaults = DefaultValue::Instance;
  if (!defaults) return;
  // The largest int acts as "always full": Bullets() cuts it to the current capacity, so the count
  // read also grows when the capacity is upgraded. Coins are not seeded here because their getter
  // has its own fallback.
  Bullets(defaults->defaultBulletMax ? 2147483647 : defaults->defaultBullet);
  powerBullet(defaults->defaultPowerBullet);
  storeGod(defaults->defaultGodItem);
  SaveLives(defaults->defaultLives);
}

}  // namespace platformer
