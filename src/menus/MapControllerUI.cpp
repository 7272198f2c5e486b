// Level map pages.
#include "menus/MapControllerUI.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platformer/GlobalValue.h"
#include "platformer/SoundManager.h"

namespace menus {

using platformer::GlobalValue;
using platformer::SoundManager;

namespace {

// Moves a strip of level pages and keeps the dots and buttons in step with it. currentPos is the
// page counted from 0 and newPosX the strip's x, which is -step times that page. Opening the map
// goes straight to the page of the highest level, while Next and Pre run ChangePage, which moves
// the strip behind a fade and uses allowPressButton to ignore presses meanwhile.
constexpr float kFadeSeconds = 0.1f;

}  // namespace

void MapControllerUI::Describe(sd::TypeInfo<MapControllerUI>& t) {
  t.Field("BlockLevel", &MapControllerUI::BlockLevel)
      .Field("howManyBlocks", &MapControllerUI::howManyBlocks)
      .Field("step", &MapControllerUI::step)
      .Field("levelPerBlock", &MapControllerUI::levelPerBlock)
      .Field("Dots", &MapControllerUI::Dots)
      .Field("music", &MapControllerUI::music)
      .Field("btnNext", &MapControllerUI::btnNext)
      .Field("btnPre", &MapControllerUI::btnPre)
      .Field("blackScreen", &MapControllerUI::blackScreen)
      .Method("Next", &MapControllerUI::Next)
      .Method("Pre", &MapControllerUI::Pre)
      .Method("UnlockAllLevels", &MapControllerUI::UnlockAllLevels);
}

// Integer division picks the page: with 10 levels per block, level 9 gives page 1 and level 10
// gives page 2; level 45 would give 5 and is cut to howManyBlocks. The lower bound of 1 on
// levelPerBlock prevents a division by zero.
int MapControllerUI::PageOf(int levelHighest, int levelPerBlock, int howManyBlocks) {
  return std::clamp(levelHighest / std::max(1, levelPerBlock) + 1, 0, howManyBlocks);
}

void MapControllerUI::OnEnable() {
  SoundManager::PlayMusic(music, true);
  sd::Log::Warning("ON ENALBE");
  ShowPage(PageOf(GlobalValue::LevelHighest(), levelPerBlock, howManyBlocks));
}

void MapControllerUI::OnDisable() {
  if (SoundManager::Instance) SoundManager::PlayMusic(SoundManager::Instance->musicsGame, true);
}

// Turns the 1-based page into the 0-based position: page 2 at step 720 gives currentPos 1 and x
// -720. SetDots reads currentPos, so it has to follow.
void MapControllerUI::ShowPage(int page) {
  currentPos = page - 1;
  newPosX = -step * static_cast<float>(currentPos);
  SetPosition();
  SetDots();
}

void MapControllerUI::SetPosition() {
  // Three pages at step 720 keep x between -1440 and 0. std::clamp needs its low bound no higher
  // than its high one, so howManyBlocks must be at least 1 and step not negative.
  newPosX = std::clamp(newPosX, -step * static_cast<float>(howManyBlocks - 1), 0.0f);
  if (BlockLevel) BlockLevel->anchoredPosition.x = newPosX;
}

void MapControllerUI::SetDots() {
  for (size_t i = 0; i < Dots.size(); ++i) {
    if (!Dots[i]) continue;
    const bool current = static_cast<int>(i) == currentPos;
    Dots[i]->color = current ? sd::Color{1, 0.92f, 0.016f, 1} : sd::Color{1, 1, 1, 0.5f};
    if (auto* rect = Dots[i]->gameObject().GetComponent<sd::RectTransform>())
      rect->sizeDelta = current ? sd::Vec2{38, 38} : sd::Vec2{28, 28};
  }
  if (btnNext) btnNext->interactable = currentPos < howManyBlocks - 1;
  if (btnPre) btnPre->interactable = currentPos > 0;
}

void MapControllerUI::Next() {
  if (!allowPressButton) return;
  StartRoutine(ChangePage(+1));
}

void MapControllerUI::Pre() {
  if (!allowPressButton) return;
  StartRoutine(ChangePage(-1));
}

sd::Routine MapControllerUI::ChangePage(int direction) {
  allowPressButton = false;
  SoundManager::Click();
  const bool atEnd = direction > 0 ? currentPos >= howManyBlocks - 1 : currentPos <= 0;
  if (atEnd) {
    // This early way out must reopen the buttons too, or both would stay dead after a press at
    // either end.
    allowPressButton = true;
    co_return;
  }
  currentPos += direction;
  newPosX -= step * static_cast<float>(direction);
  // Waits until the cover is fully opaque, so the strip's jump is not seen.
  co_await Fade(0, 1);
  SetPosition();
  // Not awaited: the dots change and the buttons work again while the cover is still clearing.
  StartRoutine(Fade(1, 0));
  SetDots();
  allowPressButton = true;
}

sd::Routine MapControllerUI::Fade(float from, float to) {
  float elapsed = 0;
  while (elapsed < kFadeSeconds) {
    if (blackScreen) blackScreen->alpha = from + (to - from) * (elapsed / kFadeSeconds);
    co_await sd::NextFrame{};
    elapsed += sd::Time::deltaTime();
  }
  // The last frame usually oversteps the duration, so the loop ends short of the target and the
  // exact end value is set here.
  if (blackScreen) blackScreen->alpha = to;
}

void MapControllerUI::UnlockAllLevels() {
  GlobalValue::LevelHighest(GlobalValue::Sum(GlobalValue::LevelHighest(), 1000));
  // Loading the active scene again makes its components start afresh with the raised level.
  if (const sd::Scene* active = sd::Engine::Get().scenes().GetActiveScene())
    sd::Engine::Get().scenes().LoadScene(active->name());
  SoundManager::Click();
}

}  // namespace menus
