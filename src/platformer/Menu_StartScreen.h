// The level intro screen: the level's name and the attempts so far.
// Depends on: platform ui, platformer GlobalValue.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/ui/Text.h"

namespace platformer {

class Menu_StartScreen : public sd::Behaviour {
 public:
  sd::Ref<sd::Text> attempts, worldTxt;

  static void Describe(sd::TypeInfo<Menu_StartScreen>& t);

  void Start() override;
};

}  // namespace platformer
