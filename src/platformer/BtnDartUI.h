// The normal-dart button: throws a dart, shows the dart stock (red when full), and once the stock
// has run dry fills up over timeMakeNewDart seconds and gives one free dart.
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
  float timeMakeNewDart = 3;
  float coolDownCounter = 0;
  sd::Ref<sd::Image> image;

  void OnBtnPress();

  static void Describe(sd::TypeInfo<BtnDartUI>& t);

  void Start() override;
  void Update() override;
};

}  // namespace platformer
