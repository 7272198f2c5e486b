// Dodge button.
#include "platformer/CooldownBtn.h"

#include "platform/core/Reflection.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platformer/ControllerInput.h"
#include "platformer/GameManager.h"
#include "platformer/GlobalValue.h"
#include "platformer/KeyboardKeys.h"

namespace platformer {

// Runs the dodge cooldown as a countdown in coolDownCounter, with two gates that OnBtnPress
// checks. allowWork closes on a press and reopens in Update when the counter runs out; canUse is
// worked out at the end of each Update and also needs the canvas group, if there is one, to accept
// raycasts. Button presses and the dodge key both go through OnBtnPress, so they share one
// cooldown.
void CooldownBtn::Describe(sd::TypeInfo<CooldownBtn>& t) {
  t.Field("coolDown", &CooldownBtn::coolDown)
      .Field("image", &CooldownBtn::image)
      .Field("btn", &CooldownBtn::btn)
      .Field("canvasGroup", &CooldownBtn::canvasGroup)
      .Method("OnBtnPress", &CooldownBtn::OnBtnPress);
}

void CooldownBtn::Start() {
  if (!btn) btn = GetComponent<sd::Button>();
  if (!image) image = GetComponent<sd::Image>();
  if (!canvasGroup) canvasGroup = GetComponent<sd::CanvasGroup>();
  reduceTime = GlobalValue::UpgradeItemPower("doggeRecharge");
  // Shortens the field itself, so this must run once per button: 3 with an upgrade of 0.5 leaves
  // 2.5 seconds.
  coolDown -= reduceTime;
  // The dodge key is this button's now.
  if (ControllerInput::Instance) ControllerInput::Instance->readDodgeKey = false;
}

void CooldownBtn::OnBtnPress() {
  if (!canUse || !allowWork) return;
  allowWork = false;
  coolDownCounter = coolDown;
  if (ControllerInput::Instance) ControllerInput::Instance->Dogge();
}

void CooldownBtn::Update() {
  if (!allowWork) {
    coolDownCounter -= sd::Time::deltaTime();
    if (coolDownCounter <= 0) allowWork = true;
  }
  const KeyboardKeys* keys = KeyboardKeys::Active();
  if (allowWork && keys && KeyboardKeys::Down(keys->keyDogge)) OnBtnPress();
  // With a coolDown of 2.5 and 1.5 seconds left, the fill is (2.5 - 1.5) / 2.5 = 0.4. The coolDown
  // > 0 test avoids dividing by zero when upgrades use up the whole cooldown.
  if (image && coolDown > 0)
    image->fillAmount = std::clamp((coolDown - coolDownCounter) / coolDown, 0.0f, 1.0f);
  const bool ready = coolDownCounter <= 0;
  if (canvasGroup) {
    canvasGroup->interactable = ready;
    canUse = ready && canvasGroup->blocksRaycasts;
  } else {
    canUse = ready;
  }
}

void CooldownBtn::OnDisable() {
  const GameManager* game = GameManager::Instance;
  // Ends the cooldown when the button is hidden by a death or a wait, so the next Update after it
  // returns finds it ready.
  if (game && (game->State == GameState::Dead || game->State == GameState::Waiting))
    coolDownCounter = 0;
}

}  // namespace platformer
