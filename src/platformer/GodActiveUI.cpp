// God button panel.
#include "platformer/GodActiveUI.h"

#include "platform/core/Reflection.h"

#include <string>

#include "platformer/GameManager.h"
#include "platformer/GlobalValue.h"
#include "platformer/KeyboardKeys.h"
#include "platformer/Player.h"

namespace platformer {

// Polls the saved god-item stock each frame to show or hide the button and write the count. The
// key handled in Update and the reflected method both lead to Active, which spends one item and
// starts god mode on the level's character.
void GodActiveUI::Describe(sd::TypeInfo<GodActiveUI>& t) {
  t.Field("godLeftTxt", &GodActiveUI::godLeftTxt)
      .Field("godBtn", &GodActiveUI::godBtn)
      .Method("Active", &GodActiveUI::Active);
}

void GodActiveUI::Update() {
  const int stock = GlobalValue::storeGod();
  // SetActive is called only when the visibility has to change, not every frame.
  if (godBtn && godBtn->activeSelf() != (stock > 0)) godBtn->SetActive(stock > 0);
  if (godLeftTxt) godLeftTxt->text = std::to_string(stock);
  const KeyboardKeys* keys = KeyboardKeys::Active();
  if (keys && KeyboardKeys::Down(keys->keyGod) && stock > 0) Active();
}

void GodActiveUI::Active() {
  Player* player = GameManager::Instance ? GameManager::Instance->Player.get() : nullptr;
  // Leaves before the stock is touched, so no item is spent without a character or while god mode
  // is already running.
  if (!player || player->GodMode) return;
  GlobalValue::storeGod(GlobalValue::storeGod() - 1);
  player->InitGodmode();
}

}  // namespace platformer
