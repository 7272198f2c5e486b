// Level-finished panel.
#include "platformer/Menu_Gamefinish.h"

#include "platform/core/Reflection.h"

#include "platformer/GameManager.h"
#include "platformer/GlobalValue.h"
#include "platformer/LevelMapType.h"
#include "platformer/SoundManager.h"

namespace platformer {

namespace {

// Plays the level-finished panel as a single routine. Awake hides the buttons and Start launches
// Present, which writes the attempt count, picks the scroll or boss holder by level type, and
// reveals the buttons last so the player cannot leave early. Unassigned objects are skipped by the
// helper here.
void SetActive(const sd::Ref<sd::SceneObject>& object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace

void Menu_Gamefinish::Describe(sd::TypeInfo<Menu_Gamefinish>& t) {
  t.Field("Buttons", &Menu_Gamefinish::Buttons)
      .Field("ScrollHolder", &Menu_Gamefinish::ScrollHolder)
      .Field("BossHolder", &Menu_Gamefinish::BossHolder)
      .Field("scroll1", &Menu_Gamefinish::scroll1)
      .Field("scroll2", &Menu_Gamefinish::scroll2)
      .Field("scroll3", &Menu_Gamefinish::scroll3)
      .Field("soundScroll1", &Menu_Gamefinish::soundScroll1)
      .Field("soundScroll2", &Menu_Gamefinish::soundScroll2)
      .Field("soundScroll3", &Menu_Gamefinish::soundScroll3)
      .Field("attemptTxt", &Menu_Gamefinish::attemptTxt);
}

void Menu_Gamefinish::Awake() {
  SetActive(Buttons, false);
}

void Menu_Gamefinish::Start() {
  StartRoutine(Present());
}

sd::Routine Menu_Gamefinish::Present() {
  // The game overs so far and the deaths of this level that a checkpoint took back: a level
  // finished after a death does not read as done at the first go.
  const int deaths = GameManager::Instance ? GameManager::Instance->checkpointDeaths : 0;
  if (attemptTxt) attemptTxt->text = "Attempt: " + std::to_string(GlobalValue::Attempt() + deaths);
  const bool boss =
      LevelMapType::Instance && LevelMapType::Instance->levelType == LEVELTYPE::BossFight;
  SetActive(ScrollHolder, !boss);
  SetActive(BossHolder, boss);
  // The buttons wait until the scrolls have been shown.
  SetActive(Buttons, false);
  for (const auto* scroll : {&scroll1, &scroll2, &scroll3}) SetActive(*scroll, false);
  co_await sd::Seconds{0.5f};
  if (boss) {
    co_await sd::Seconds{2.0f};
    SetActive(Buttons, true);
    co_return;
  }
  const std::pair<const sd::Ref<sd::SceneObject>*, const std::shared_ptr<sd::AudioClip>*>
      scrolls[] = {{&scroll1, &soundScroll1}, {&scroll2, &soundScroll2}, {&scroll3, &soundScroll3}};
  for (int k = 1; k <= 3; ++k) {
    if (!GlobalValue::IsScrollLevelAte(k)) continue;
    SetActive(*scrolls[k - 1].first, true);
    SoundManager::PlaySfx(*scrolls[k - 1].second);
    co_await sd::Seconds{1.0f};
  }
  SetActive(Buttons, true);
}

}  // namespace platformer
