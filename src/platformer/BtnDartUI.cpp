// Dart button.
#include "platformer/BtnDartUI.h"

#include "platform/core/Reflection.h"

#include <algorithm>
#include <string>

#include "platform/ui/Button.h"
#include "platformer/ControllerInput.h"
#include "platformer/GlobalValue.h"

namespace platformer {

// Passes a press to the input relay as a normal throw, and on each Update redraws the text and
// image from the dart stock and the relay's timer. Nothing is counted here: without a relay the
// last copied times stay.
void BtnDartUI::Describe(sd::TypeInfo<BtnDartUI>& t) {
  t.Field("dartTxt", &BtnDartUI::dartTxt)
      .Field("image", &BtnDartUI::image)
      .Method("OnBtnPress", &BtnDartUI::OnBtnPress);
}

void BtnDartUI::Start() {
  if (auto* button = GetComponent<sd::Button>())
    button->onClick.AddListener([this] { OnBtnPress(); });
}

void BtnDartUI::OnBtnPress() {
  if (ControllerInput::Instance) ControllerInput::Instance->RangeAttack(false);
}

void BtnDartUI::Update() {
  const int darts = GlobalValue::Bullets();
  if (dartTxt) {
    dartTxt->text = std::to_string(darts);
    dartTxt->color =
        darts == GlobalValue::getDartLimited() ? sd::Color{1, 0, 0, 1} : sd::Color::White();
  }
  if (const ControllerInput* relay = ControllerInput::Instance) {
    timeMakeNewDart = relay->timeMakeNewDart;
    coolDownCounter = relay->dartCoolDownCounter;
  }
  float fill = 1;
  // With timeMakeNewDart at 3 and 0.75 s left, an empty stock fills (3 - 0.75) / 3 = 0.75 of the
  // image. The test for > 0 prevents a division by zero.
  if (darts <= 0 && timeMakeNewDart > 0)
    fill = std::clamp((timeMakeNewDart - coolDownCounter) / timeMakeNewDart, 0.0f, 1.0f);
  if (image) image->fillAmount = fill;
}

}  // namespace platformer
