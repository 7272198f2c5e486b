// The dodge button: starts a dodge, then cannot be used while the dodge cools down; its image
// fills as it recharges. The cooldown itself (shortened by the dodge-recharge upgrade, and the
// same for the dodge key) is kept by the input relay, which runs whether or not the on-screen
// controls are shown; the button shows it.
// Depends on: platform ui, platformer ControllerInput, GlobalValue.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace platformer {

class CooldownBtn : public sd::Behaviour {
 public:
  float coolDown = 3;         // runtime: the cooldown a dodge starts, s (the relay's)
  float reduceTime = 0;       // runtime: what the dodge-recharge upgrade takes off it
  float coolDownCounter = 0;  // runtime: cooldown time left (the relay's)
  sd::Ref<sd::Image> image;
  sd::Ref<sd::Button> btn;
  sd::Ref<sd::CanvasGroup> canvasGroup;
  bool allowWork = true;  // the cooldown is over
  bool canUse = true;     // the button may be used (interactable and not blocked)

  void OnBtnPress();

  static void Describe(sd::TypeInfo<CooldownBtn>& t);

  void Start() override;
  void Update() override;
};

}  // namespace platformer
