// A level button of the level map: locked, open (the newest level) or passed, with the stars of
// the level's collected scrolls; pressing it starts its level. A level above the highest one
// reached, or one whose map does not ship, is locked and does not start.
// Depends on: platform core/ui/render, platformer GlobalValue, LevelManager, menus
// MainMenuHomeScene.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Text.h"

namespace menus {

class MainMenu_Level : public sd::Behaviour {
 public:
  bool loadSceneManual = false;
  std::string loadSceneManualName = "story1";
  int levelNumber = 0;
  sd::Ref<sd::SceneObject> imgLock, imgOpen, imgPass;
  sd::Ref<sd::Text> TextLevel;
  bool disableStarGroup = false;
  sd::Ref<sd::SceneObject> StarGroup, Star1, Star2, Star3;

  void LoadScene();

  static void Describe(sd::TypeInfo<MainMenu_Level>& t);

  void Start() override;

 private:
  bool Unlocked() const;
};

}  // namespace menus
