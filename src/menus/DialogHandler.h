// A speech box with a single message inside a running conversation: shown when it starts, it
// moves the conversation on (or ends it on skip) and removes itself.
// Depends on: platform core/audio, platformer SoundManager, menus DialogManager, TextTyper.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"

namespace menus {

class TextTyper;

class DialogHandler : public sd::Behaviour {
 public:
  sd::Ref<sd::SceneObject> RightDialog, LeftDialog;  // speech box originals
  std::shared_ptr<sd::AudioClip> nextSound, skipSound, soundMessages;
  sd::Ref<sd::SceneObject> messageContainer;
  bool isRightTop = false;
  std::string messages;
  int currentMessage = 0;
  TextTyper* currentTyper = nullptr;

  void Init(const std::string& message, bool rightTop, std::shared_ptr<sd::AudioClip> sound);
  void Next();
  void Skip();

  static void Describe(sd::TypeInfo<DialogHandler>& t);

  void Start() override;
};

}  // namespace menus
