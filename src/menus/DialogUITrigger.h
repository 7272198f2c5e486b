// A place in a level where a character talks to the platformer character: entered the first time
// (or again, if it may talk again) it holds the character, hides the controls and the interface,
// pauses the music and starts its conversation; when the conversation ends it gives control back.
// Depends on: platform core/audio, platformer TriggerEvent, GameManager, MenuManager,
// SoundManager, Player, menus DialogManager.
#pragma once

#include <memory>
#include <vector>

#include "menus/DialogManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Reflection.h"
#include "platformer/TriggerEvent.h"

namespace menus {

class DialogUITrigger : public platformer::TriggerEvent {
 public:
  std::vector<Dialogs> dialogs;
  std::vector<Dialogs> talkAgainDialogs;
  bool canTalkAgain = false;
  bool disableWhenDone = false;
  bool isFinishLevel = false;
  bool hideSmallFaceIcon = false;
  std::shared_ptr<sd::AudioClip> soundDetect;
  int talks = 0;  // conversations begun here

  void OnContactPlayer() override;
  // Called by DialogManager when the conversation has ended.
  void FinishDialog();

  static void Describe(sd::TypeInfo<DialogUITrigger>& t);

 private:
  sd::Routine Finish();
};

}  // namespace menus
