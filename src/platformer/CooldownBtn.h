// The dodge button: starts a dodge (by press or by the dodge key), then cannot be used for its
// cooldown, which the dodge-recharge upgrade shortens; its image fills as it recharges.
// Depends on: platform ui, platformer ControllerInput, GameManager, GlobalValue, KeyboardKeys.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace platformer {

class CooldownBtn : public sd::Behaviour {
 public:
  float coolDown = 3;
  float reduceTime = 0;
  float coolDownCounter = 0;
  sd::Ref<sd::Image> image;
  sd::Ref<sd::Button> btn;
  sd::Ref<sd::CanvasGroup> canvasGroup;
  bool allowWork = true;
  bool canUse = true;

  void OnBtnPress();

  static void Describe(sd::TypeInfo<CooldownBtn>& t);

  void Start() override;
  void Update() override;
  void OnDisable() override;
};

}  // namespace platformer
