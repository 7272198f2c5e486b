// The god button panel: shown while the god-item stock holds items; a press (or the god key)
// spends one to start god mode, unless god mode is already on.
// Depends on: platform ui, platformer GlobalValue, GameManager, Player, KeyboardKeys.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/ui/Text.h"

namespace platformer {

class GodActiveUI : public sd::Behaviour {
 public:
  sd::Ref<sd::Text> godLeftTxt;
  sd::Ref<sd::SceneObject> godBtn;

  void Active();

  static void Describe(sd::TypeInfo<GodActiveUI>& t);

  void Update() override;
};

}  // namespace platformer
