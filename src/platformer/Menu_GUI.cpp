// The level's head-up display.
#include "platformer/Menu_GUI.h"

#include "platform/core/Reflection.h"

#include <cstdio>

#include "platformer/DefaultValue.h"
#include "platformer/GameManager.h"
#include "platformer/GlobalValue.h"
#include "platformer/LevelMapType.h"

namespace platformer {

// Keeps the HUD current by polling: Update rewrites the score, coin, dart and life texts every
// frame, so nothing has to announce a change. The scroll icons work by call instead:
// ScrollCollectAnim records the scroll in a flag and triggers its animator, and OnEnable uses the
// flags to restore the collected look when the HUD is shown again. firstPlay stays true until
// Start has run and keeps OnEnable from doing this the first time.
void Menu_GUI::Describe(sd::TypeInfo<Menu_GUI>& t) {
  t.Field("scoreText", &Menu_GUI::scoreText)
      .Field("bulletText", &Menu_GUI::bulletText)
      .Field("coinText", &Menu_GUI::coinText)
      .Field("liveTxt", &Menu_GUI::liveTxt)
      .Field("scrollGroup", &Menu_GUI::scrollGroup)
      .Field("scroll1Anim", &Menu_GUI::scroll1Anim)
      .Field("scroll2Anim", &Menu_GUI::scroll2Anim)
      .Field("scroll3Anim", &Menu_GUI::scroll3Anim);
}

std::string Menu_GUI::ScoreText(int points) {
  char text[32];
  // Seven digits is a minimum, not a limit: 12345678 prints all eight. The buffer holds any int.
  std::snprintf(text, sizeof text, "%07d", points);
  return text;
}

void Menu_GUI::Awake() {
  Instance = this;
}

void Menu_GUI::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void Menu_GUI::Start() {
  if (DefaultValue::Instance && bulletText)
    bulletText->gameObject().SetActive(!DefaultValue::Instance->defaultBulletMax);
  // A boss level hides the scroll icons as a group.
  if (scrollGroup && LevelMapType::Instance &&
      LevelMapType::Instance->levelType == LEVELTYPE::BossFight)
    scrollGroup->SetActive(false);
  firstPlay = false;
}

void Menu_GUI::OnEnable() {
  // On the first showing OnEnable comes before Start, so there is nothing to restore yet.
  if (firstPlay) return;
  // Shown again: the icons of scrolls already collected go straight to their collected look.
  const std::pair<bool, sd::Animator*> scrolls[] = {{isScroll1Collected, scroll1Anim.get()},
                                                    {isScroll2Colltected, scroll2Anim.get()},
                                                    {isScroll3Collected, scroll3Anim.get()}};
  for (const auto& [collected, animator] : scrolls)
    if (collected && animator) animator->SetTrigger("isCollected");
}

void Menu_GUI::Update() {
  if (scoreText && GameManager::Instance) scoreText->text = ScoreText(GameManager::Instance->Point);
  if (coinText) coinText->text = std::to_string(GlobalValue::SavedCoins());
  if (bulletText) {
    const int darts = GlobalValue::Bullets(), limit = GlobalValue::getDartLimited();
    bulletText->text = std::to_string(darts) + "/" + std::to_string(limit);
    // Red marks a full dart supply: 6/6 is red, 5/6 is white.
    bulletText->color = darts == limit ? sd::Color{1, 0, 0, 1} : sd::Color{1, 1, 1, 1};
  }
  if (liveTxt) liveTxt->text = std::to_string(GlobalValue::SaveLives());
}

// The flag is set even if the icon has no animator. An ID outside 1 to 3 changes nothing.
void Menu_GUI::ScrollCollectAnim(int ID, bool noAnimation) {
  sd::Animator* animator = nullptr;
  switch (ID) {
    case 1:
      animator = scroll1Anim.get();
      isScroll1Collected = true;
      break;
    case 2:
      animator = scroll2Anim.get();
      isScroll2Colltected = true;
      break;
    case 3:
      animator = scroll3Anim.get();
      isScroll3Collected = true;
      break;
    default:
      return;
  }
  // "collect" plays the pick-up; "isCollected" is the trigger OnEnable also uses, for a scroll
  // that should simply appear collected.
  if (animator) animator->SetTrigger(noAnimation ? "isCollected" : "collect");
}

}  // namespace platformer
