// Dodge button.
#include "platformer/CooldownBtn.h"

#include "platform/core/Reflection.h"

#include <algorithm>

#include "platformer/ControllerInput.h"
#include "platformer/GlobalValue.h"

namespace platformer {

// Sends presses to the input relay and mirrors its dodge timer. Start reads the cooldown's length
// once; Update copies the time left and derives the fill and the flags that OnBtnPress checks.
// Without a relay the cooldown counts as over, but a press does nothing.
void CooldownBtn::Describe(sd::TypeInfo<CooldownBtn>& t) {
  t.Field("image", &CooldownBtn::image)
      .Field("btn", &CooldownBtn::btn)
      .Field("canvasGroup", &CooldownBtn::canvasGroup)
      .Method("OnBtnPress", &CooldownBtn::OnBtnPress);
}

void CooldownBtn::Start() {
  if (!btn) btn = GetComponent<sd::Button>();
  if (!image) image = GetComponent<sd::Image>();
  if (!canvasGroup) canvasGroup = GetComponent<sd::CanvasGroup>();
  if (const ControllerInput* relay = ControllerInput::Instance) {
    coolDown = relay->DodgeCoolDown();
    // The reduction after the lower limit: 3 s cut to 2 gives 1.
    reduceTime = relay->dodgeCoolDown - coolDown;
  }
}

void CooldownBtn::OnBtnPress() {
  if (!canUse || !allowWork) return;
  if (ControllerInput::Instance) ControllerInput::Instance->Dogge();
}

void CooldownBtn::Update() {
  const ControllerInput* relay = ControllerInput::Instance;
  coolDownCounter = relay ? relay->dodgeCoolDownLeft : 0;
  allowWork = coolDownCounter <= 0;
  if (image && coolDown > 0)
    image->fillAmount = std::clamp((coolDown - coolDownCounter) / coolDown, 0.0f, 1.0f);
  if (canvasGroup) {
    canvasGroup->interactable = allowWork;
    // A group that lets touches pass through makes the button unusable even when the dodge is
    // ready.
    canUse = allowWork && canvasGroup->blocksRaycasts;
  } else {
    canUse = allowWork;
  }
}

}  // namespace platformer
