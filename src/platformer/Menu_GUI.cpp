// The level's head-up display.
#include "platformer/Menu_GUI.h"

#include "platform/core/Reflection.h"

#include <cstdio>

#include "platform/core/World.h"
#include "platformer/DefaultValue.h"
#include "platformer/GameManager.h"
#include "platformer/GlobalValue.h"
#include "platformer/LevelMapType.h"
#include "platformer/SimpleProjectile.h"
#include "platformer/TrainingDummy.h"

namespace platformer {

// Keeps the level's counters and scroll icons in step with the game by polling: Update copies
// points, coins, darts and lives into their texts, so a change to them needs no notice here. Start
// looks at the level once to settle which rows are wanted, and Update goes by that answer
// afterwards. Collected scrolls are pushed in through ScrollCollectAnim, whose flags let OnEnable
// restore the icons when the display is shown again.
void Menu_GUI::Describe(sd::TypeInfo<Menu_GUI>& t) {
  t.Field("scoreText", &Menu_GUI::scoreText)
      .Field("scoreGroup", &Menu_GUI::scoreGroup)
      .Field("bulletText", &Menu_GUI::bulletText)
      .Field("coinText", &Menu_GUI::coinText)
      .Field("liveTxt", &Menu_GUI::liveTxt)
      .Field("scrollGroup", &Menu_GUI::scrollGroup)
      .Field("scroll1Anim", &Menu_GUI::scroll1Anim)
      .Field("scroll2Anim", &Menu_GUI::scroll2Anim)
      .Field("scroll3Anim", &Menu_GUI::scroll3Anim);
}

// The width of seven is a minimum and counts the sign: 12345678 prints in full and -42 gives
// "-000042".
std::string Menu_GUI::ScoreText(int points) {
  char text[32];
  std::snprintf(text, sizeof text, "%07d", points);
  return text;
}

bool Menu_GUI::PointsOnOffer() {
  for (const TrainingDummy* dummy : sd::FindObjectsOfType<TrainingDummy>(true))
    if (dummy->pointOnBreak != 0) return true;
  for (const SimpleProjectile* dart : sd::FindObjectsOfType<SimpleProjectile>(true))
    if (dart->pointToGivePlayer != 0) return true;
  return false;
}

void Menu_GUI::Awake() {
  Instance = this;
}

// Clears the pointer only while it is still this object's, so another display that has registered
// since stays reachable.
void Menu_GUI::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void Menu_GUI::Start() {
  if (DefaultValue::Instance && bulletText)
    bulletText->gameObject().SetActive(!DefaultValue::Instance->defaultBulletMax);
  if (scrollGroup && LevelMapType::Instance &&
      LevelMapType::Instance->levelType == LEVELTYPE::BossFight)
    scrollGroup->SetActive(false);
  // Looked up once, not per frame. If something starts to offer points later, the row appears with
  // the first points earned.
  pointsOnOffer_ = PointsOnOffer();
  firstPlay = false;
}

void Menu_GUI::OnEnable() {
  // Until Start has cleared firstPlay, an enabling replays nothing.
  if (firstPlay) return;
  // Shown again: the icons of scrolls already collected go straight to their collected look.
  const std::pair<bool, sd::Animator*> scrolls[] = {{isScroll1Collected, scroll1Anim.get()},
                                                    {isScroll2Colltected, scroll2Anim.get()},
                                                    {isScroll3Collected, scroll3Anim.get()}};
  for (const auto& [collected, animator] : scrolls)
    if (collected && animator) animator->SetTrigger("isCollected");
}

void Menu_GUI::Update() {
  const int points = GameManager::Instance ? GameManager::Instance->Point : 0;
  if (scoreText) scoreText->text = ScoreText(points);
  const bool scoreShown = pointsOnOffer_ || points != 0;
  // Compared first so that SetActive is called only when the row's state has to change.
  if (scoreGroup && scoreGroup->activeSelf() != scoreShown) scoreGroup->SetActive(scoreShown);
  if (coinText) coinText->text = std::to_string(GlobalValue::SavedCoins());
  if (bulletText) {
    const int darts = GlobalValue::Bullets(), limit = GlobalValue::getDartLimited();
    bulletText->text = std::to_string(darts) + "/" + std::to_string(limit);
    // Red marks a full supply: 10/10 is red, 9/10 is white.
    bulletText->color = darts == limit ? sd::Color{1, 0, 0, 1} : sd::Color{1, 1, 1, 1};
  }
  if (liveTxt) liveTxt->text = std::to_string(GlobalValue::SaveLives());
}

// The flag is set even when the icon has no animator. An ID outside 1 to 3 changes nothing.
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
  if (animator) animator->SetTrigger(noAnimation ? "isCollected" : "collect");
}

}  // namespace platformer
