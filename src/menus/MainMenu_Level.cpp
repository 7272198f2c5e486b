// Level button.
#include "menus/MainMenu_Level.h"

#include "menus/MainMenuHomeScene.h"
#include "menus/Show.h"
#include "platform/core/Log.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platformer/GlobalValue.h"
#include "platformer/LevelManager.h"

namespace menus {

using platformer::GlobalValue;

// Sets up one level button a single time, in Start, from the highest level reached and the
// existence of the level's map. LoadScene asks Unlocked again when pressed instead of relying on
// the button's state, then records the level in levelPlaying and hands over to the home scene's
// loader.
void MainMenu_Level::Describe(sd::TypeInfo<MainMenu_Level>& t) {
  t.Field("loadSceneManual", &MainMenu_Level::loadSceneManual)
      .Field("loadSceneManualName", &MainMenu_Level::loadSceneManualName)
      .Field("levelNumber", &MainMenu_Level::levelNumber)
      .Field("imgLock", &MainMenu_Level::imgLock)
      .Field("imgOpen", &MainMenu_Level::imgOpen)
      .Field("imgPass", &MainMenu_Level::imgPass)
      .Field("TextLevel", &MainMenu_Level::TextLevel)
      .Field("disableStarGroup", &MainMenu_Level::disableStarGroup)
      .Field("StarGroup", &MainMenu_Level::StarGroup)
      .Field("Star1", &MainMenu_Level::Star1)
      .Field("Star2", &MainMenu_Level::Star2)
      .Field("Star3", &MainMenu_Level::Star3)
      .Method("LoadScene", &MainMenu_Level::LoadScene);
}

// Only reached levels are looked up, so a fresh store reads no map but the first.
bool MainMenu_Level::Unlocked() const {
  return levelNumber <= GlobalValue::LevelHighest() &&
         platformer::LevelManager::LevelExists(levelNumber);
}

void MainMenu_Level::Start() {
  const int highest = GlobalValue::LevelHighest();
  const bool unlocked = Unlocked();
  Show(imgLock, false);
  Show(imgOpen, false);
  Show(imgPass, false);
  // The animator runs on the newest reached level alone: with highest 5, button 5 animates while 4
  // and 6 stand still.
  if (auto* animator = gameObject().GetComponent<sd::Animator>())
    animator->SetEnabled(unlocked && levelNumber == highest);
  if (auto* button = gameObject().GetComponent<sd::Button>()) button->interactable = unlocked;
  if (!unlocked) {
    if (TextLevel) TextLevel->gameObject().SetActive(false);
    Show(imgLock, true);
    Show(StarGroup, false);
    return;
  }
  if (TextLevel) {
    TextLevel->gameObject().SetActive(true);
    TextLevel->text = std::to_string(levelNumber);
  }
  Show(StarGroup, !disableStarGroup);
  // Locked levels have returned above, so exactly one of these two images is shown: with highest
  // 5, button 5 is open and buttons 1 to 4 are passed.
  Show(imgOpen, levelNumber == highest);
  Show(imgPass, levelNumber < highest);
  bool anyStar = false;
  // Scrolls are numbered from 1 and this array from 0, hence the k - 1 below.
  const sd::Ref<sd::SceneObject>* stars[] = {&Star1, &Star2, &Star3};
  for (int k = 1; k <= 3; ++k) {
    const bool collected = GlobalValue::IsScrollLevelAte(levelNumber, k);
    Show(*stars[k - 1], collected);
    anyStar = anyStar || collected;
  }
  // A group without a single collected star is hidden again; with disableStarGroup set it is
  // already hidden, and must not be brought back here.
  if (!disableStarGroup) Show(StarGroup, anyStar);
}

void MainMenu_Level::LoadScene() {
  if (!Unlocked()) {
    sd::Log::Warning("MainMenu: level " + std::to_string(levelNumber) + " is not open");
    return;
  }
  // Set before Load is called, so the number is in place whenever the scene change happens.
  GlobalValue::levelPlaying = levelNumber;
  MainMenuHomeScene::Load(loadSceneManual ? loadSceneManualName : "Playing");
}

}  // namespace menus
