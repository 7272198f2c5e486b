// The platformer's persistent game-mode object: the store, social and download links, the test
// switch that shows the pass-level button, and the one-time coin reward for opening the store
// page to rate the game.
// Depends on: platform core (Application::OpenUrl), platformer GlobalValue, SoundManager.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace platformer {

class GameMode : public sd::Behaviour {
 public:
  static inline GameMode* Instance = nullptr;

  int rateRewarded = 200;  // coins for the first opening of the store page
  std::string storeLink, facebookLink, androidLink;
  bool showPassLevelButton = false;

  // Opens the store page; the first time ever it also pays rateRewarded coins.
  void OpenStoreLink();

  static void Describe(sd::TypeInfo<GameMode>& t);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace platformer
