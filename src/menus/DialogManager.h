// Runs one conversation at a time in a level: a panel with a face on each side and a speech box
// whose line is typed out; next and skip buttons; at the end control goes back to the trigger
// that started it, and a conversation can finish the level.
// Depends on: platform core/ui/audio, platformer GameManager, SoundManager, menus TextTyper,
// DialogPlayerImages, DialogUITrigger.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "menus/DialogPlayerImages.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

namespace menus {

class DialogUITrigger;
class TextTyper;

// One line of a conversation.
struct Dialogs {
  std::shared_ptr<sd::Sprite> leftIcon, rightIcon;
  bool isLeftFirst = true;  // the left side speaks this line
  std::string messages;
  std::shared_ptr<sd::AudioClip> soundMessages;
  static void Describe(sd::TypeInfo<Dialogs>& t);
};

class DialogManager : public sd::Behaviour {
 public:
  static inline DialogManager* Instance = nullptr;

  sd::Ref<sd::SceneObject> Panel;
  sd::Ref<sd::SceneObject> Container;
  sd::Ref<sd::Image> leftIconImage, rightIconImage;
  sd::Color colorNoTalk = sd::Color::White();
  bool hideSmallFaceIcon = false;
  std::vector<Dialogs> dialogs;
  int currentDialog = 0;
  int totalDialogs = 0;
  bool isWorking = false;
  const PlayerImage* currentPlayerImages = nullptr;
  sd::SceneObject* talkingGuy = nullptr;
  bool disableWhenDone = true;
  bool isFinishLevel = false;
  DialogUITrigger* currentTrigger = nullptr;
  sd::Ref<sd::SceneObject> RightDialog, LeftDialog;  // speech box originals (inactive objects)
  TextTyper* currentDialogue = nullptr;

  void StartDialog(const std::vector<Dialogs>& dialog, sd::SceneObject* obj, bool disableWhenDone,
                   bool isFinishLevel, bool hideIconImage, DialogUITrigger* trigger);
  void Next();
  void Skip();

  static void Describe(sd::TypeInfo<DialogManager>& t);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowSpeechBox(const sd::Ref<sd::SceneObject>& original, const Dialogs& line);
  sd::Ref<sd::SceneObject> currentBox_;  // the speech box on screen (its typer may be below)
};

}  // namespace menus
