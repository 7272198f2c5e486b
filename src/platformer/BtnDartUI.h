// The normal-dart button: throws a dart, shows the dart stock (red when full), and once the stock
// has run dry fills up toward the free dart. The free dart itself comes from the input relay,
// which runs whether or not the on-screen controls are shown; the button shows its progress.
// Depends on: platform ui, platformer ControllerInput, GlobalValue.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platformer {

class BtnDartUI : public sd::Behaviour {
 public:
  sd::Ref<sd::Text> dartTxt;
  float timeMakeNewDart = 3;  // runtime: the relay's time until a free dart
  float coolDownCounter = 0;  // runtime: the relay's time left until the free dart
  sd::Ref<sd::Image> image;

  void OnBtnPress();

  static void Describe(sd::TypeInfo<BtnDartUI>& t);

  void Start() override;
  void Update() override;
};

}  // namespace platformer
