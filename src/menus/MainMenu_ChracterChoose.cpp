// Character choice entry.
#include "menus/MainMenu_ChracterChoose.h"

#include "menus/CharacterHolder.h"
#include "menus/NotEnoughCoins.h"
#include "menus/Show.h"
#include "platform/core/Log.h"
#include "platform/render/Animator.h"
#include "platform/storage/Settings.h"
#include "platformer/DefaultValue.h"
#include "platformer/GlobalValue.h"
#include "platformer/SoundManager.h"

namespace menus {

using platformer::GlobalValue;
using platformer::SoundManager;

namespace {

// Runs one character entry on top of the stored settings. Awake has to settle the price before
// Start prints it, and Start reads the owned state into isUnlock, which Update, Pick and Unlock
// then rely on. Pick doubles as the buy action while the entry is locked; once it is owned, Pick
// stores the choice. Every entry's Update compares that stored id with its own, so the labels of
// other entries change without any messages between them.
sd::Settings& Store() {
  return sd::Settings::Current();
}

}  // namespace

void MainMenu_ChracterChoose::Describe(sd::TypeInfo<MainMenu_ChracterChoose>& t) {
  t.Field("characterID", &MainMenu_ChracterChoose::characterID)
      .Field("price", &MainMenu_ChracterChoose::price)
      .Field("CharacterTemplate", &MainMenu_ChracterChoose::CharacterTemplate)
      .Field("unlockDefault", &MainMenu_ChracterChoose::unlockDefault)
      .Field("UnlockButton", &MainMenu_ChracterChoose::UnlockButton)
      .Field("pricetxt", &MainMenu_ChracterChoose::pricetxt)
      .Field("state", &MainMenu_ChracterChoose::state)
      .Field("pickSound", &MainMenu_ChracterChoose::pickSound)
      .Method("Pick", &MainMenu_ChracterChoose::Pick)
      .Method("Unlock", &MainMenu_ChracterChoose::Unlock);
}

// Ids 2 and 3 take their price from the shared defaults when those exist; other ids, or a scene
// without defaults, keep the price set on the entry.
void MainMenu_ChracterChoose::Awake() {
  const platformer::DefaultValue* defaults = platformer::DefaultValue::Instance;
  if (!defaults) return;
  if (characterID == 2) price = defaults->char2Price;
  if (characterID == 3) price = defaults->char3Price;
}

void MainMenu_ChracterChoose::Start() {
  // The flag's key is the character key followed by the id; a key never written reads 0, so a
  // character that is not free starts locked.
  isUnlock =
      unlockDefault || Store().GetInt(GlobalValue::Character + std::to_string(characterID), 0) == 1;
  Show(UnlockButton, !isUnlock);
  SetText(pricetxt, std::to_string(price));
}

void MainMenu_ChracterChoose::Update() {
  if (!isUnlock) return;
  // With nothing stored the choice counts as id 1, so an unlocked entry 1 reads Picked from the
  // start.
  const bool picked = Store().GetInt(GlobalValue::ChoosenCharacterID, 1) == characterID;
  SetText(state, picked ? "Picked" : "Choose");
}

void MainMenu_ChracterChoose::Unlock() {
  SoundManager::Click();
  const int coins = GlobalValue::SavedCoins();
  // Holding exactly the price is enough: 100 coins against a price of 100 buys and leaves 0.
  if (coins < price) {
    if (NotEnoughCoins::Instance) NotEnoughCoins::Instance->ShowUp();
    return;
  }
  Store().SetInt(GlobalValue::Coins, coins - price);
  Store().SetInt(GlobalValue::Character + std::to_string(characterID), 1);
  isUnlock = true;
  Show(UnlockButton, false);
  sd::Log::Info("SHOP: character " + std::to_string(characterID) + " unlocked; coins " +
                std::to_string(GlobalValue::SavedCoins()));
}

void MainMenu_ChracterChoose::Pick() {
  SoundManager::Click();
  if (!isUnlock) {
    // A press on a locked entry ends with the purchase attempt; picking the character takes
    // another press.
    Unlock();
    return;
  }
  if (auto* animator = gameObject().GetComponent<sd::Animator>()) animator->SetTrigger("Pick");
  SoundManager::PlaySfx(pickSound);
  Store().SetInt(GlobalValue::ChoosenCharacterID, characterID);
  CharacterHolder* holder = CharacterHolder::Instance;
  Store().SetInt(GlobalValue::ChoosenCharacterInstanceID,
                 holder ? holder->IdentityOf(CharacterTemplate) : 0);
  if (holder) holder->CharacterPicked = CharacterTemplate;
}

}  // namespace menus
