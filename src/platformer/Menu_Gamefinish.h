// The level-finished panel: the attempts, then the scrolls collected in this level one by one
// with their sounds, then the buttons.
// Depends on: platform ui/audio, platformer GlobalValue, LevelMapType, SoundManager.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/ui/Text.h"

namespace platformer {

class Menu_Gamefinish : public sd::Behaviour {
 public:
  sd::Ref<sd::SceneObject> Buttons, ScrollHolder, BossHolder, scroll1, scroll2, scroll3;
  std::shared_ptr<sd::AudioClip> soundScroll1, soundScroll2, soundScroll3;
  sd::Ref<sd::Text> attemptTxt;

  static void Describe(sd::TypeInfo<Menu_Gamefinish>& t);

  void Awake() override;
  void Start() override;

 private:
  sd::Routine Present();
};

}  // namespace platformer
