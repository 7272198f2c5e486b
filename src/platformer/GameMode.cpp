// The platformer's game-mode object.
#include "platformer/GameMode.h"

#include "platform/core/Reflection.h"

#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platformer/GlobalValue.h"
#include "platformer/SoundManager.h"

namespace platformer {

// Keeps the game-mode object alive across scene loads, with Instance naming the one that woke
// last, and opens the store page. A saved flag shared through GlobalValue decides whether opening
// the page also pays coins.
void GameMode::Describe(sd::TypeInfo<GameMode>& t) {
  t.Field("rateRewarded", &GameMode::rateRewarded)
      .Field("storeLink", &GameMode::storeLink)
      .Field("facebookLink", &GameMode::facebookLink)
      .Field("androidLink", &GameMode::androidLink)
      .Field("showPassLevelButton", &GameMode::showPassLevelButton)
      .Method("OpenStoreLink", &GameMode::OpenStoreLink);
}

void GameMode::Awake() {
  Instance = this;
}

void GameMode::Start() {
  sd::DontDestroyOnLoad(&gameObject());
}

void GameMode::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GameMode::OpenStoreLink() {
  sd::Application::OpenUrl(storeLink);
  // The page has opened by now either way; only the reward stops here once the saved flag is set,
  // in later runs too.
  if (GlobalValue::isOpenRateButton()) return;
  GlobalValue::SavedCoins(GlobalValue::Sum(GlobalValue::SavedCoins(), rateRewarded));
  if (SoundManager::Instance) SoundManager::PlaySfx(SoundManager::Instance->soundPurchased);
  GlobalValue::isOpenRateButton(true);
}

}  // namespace platformer
