// Conversations in a level.
#include "menus/DialogManager.h"

#include "menus/DialogUITrigger.h"
#include "menus/Show.h"
#include "menus/TextTyper.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platformer/GameManager.h"
#include "platformer/Player.h"
#include "platformer/SoundManager.h"
#include "presentation/BlackScreenUI.h"

namespace menus {

using platformer::GameManager;

// Steps through a copied list of lines, showing one speech box at a time. StartDialog stores the
// caller's settings and shows the first line through Next; each further Next shows another, and
// once the list is used up it hands over to Skip, which ends the conversation. isWorking guards
// both ends: no second conversation starts while one runs, and only a running one can finish.
void Dialogs::Describe(sd::TypeInfo<Dialogs>& t) {
  t.Field("leftIcon", &Dialogs::leftIcon)
      .Field("rightIcon", &Dialogs::rightIcon)
      .Field("isLeftFirst", &Dialogs::isLeftFirst)
      .Field("messages", &Dialogs::messages)
      .Field("soundMessages", &Dialogs::soundMessages);
}

// Next and Skip are registered by name along with the scene fields, so renaming either string
// breaks whatever refers to it.
void DialogManager::Describe(sd::TypeInfo<DialogManager>& t) {
  t.Field("Panel", &DialogManager::Panel)
      .Field("Container", &DialogManager::Container)
      .Field("leftIconImage", &DialogManager::leftIconImage)
      .Field("rightIconImage", &DialogManager::rightIconImage)
      .Field("colorNoTalk", &DialogManager::colorNoTalk)
      .Field("RightDialog", &DialogManager::RightDialog)
      .Field("LeftDialog", &DialogManager::LeftDialog)
      .Method("Next", &DialogManager::Next)
      .Method("Skip", &DialogManager::Skip);
}

void DialogManager::Start() {
  Instance = this;
  Show(Panel, false);
}

void DialogManager::Update() {
  // On a keyboard, Return moves the conversation on as the next button does.
  if (isWorking && sd::Input::GetKeyDown("return")) Next();
}

// Clears the pointer only if it is still this manager's, so a newer one that has taken over in
// Start stays reachable.
void DialogManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void DialogManager::StartDialog(const std::vector<Dialogs>& dialog, sd::SceneObject* obj,
                                bool disableDone, bool finishLevel, bool hideIconImage,
                                DialogUITrigger* trigger) {
  sd::Log::Info("StartDialog");
  if (isWorking) return;
  Show(Panel, true);
  const DialogPlayerImages* faces = DialogPlayerImages::Instance;
  const platformer::Player* character =
      GameManager::Instance ? GameManager::Instance->Player : nullptr;
  // Stays null when there is no face list or no player.
  currentPlayerImages = faces && character ? faces->GetListImage(character->ID) : nullptr;
  // The lines are copied, so the caller's list may change or go away during the conversation.
  dialogs = dialog;
  disableWhenDone = disableDone;
  isFinishLevel = finishLevel;
  talkingGuy = obj;
  totalDialogs = static_cast<int>(dialogs.size());
  hideSmallFaceIcon = hideIconImage;
  currentTrigger = trigger;
  Next();
  isWorking = true;
}

void DialogManager::Next() {
  if (currentDialog >= static_cast<int>(dialogs.size())) {
    Skip();
    return;
  }
  const Dialogs& line = dialogs[static_cast<size_t>(currentDialog)];
  ShowSpeechBox(line.isLeftFirst ? LeftDialog : RightDialog, line);
  // The speaker's face is drawn in white, its plain colour, and the listener's is tinted with
  // colorNoTalk. Both sprites are replaced on each line, so a line must carry both icons.
  if (rightIconImage) {
    rightIconImage->color = line.isLeftFirst ? colorNoTalk : sd::Color::White();
    rightIconImage->sprite = line.rightIcon;
  }
  if (leftIconImage) {
    leftIconImage->color = line.isLeftFirst ? sd::Color::White() : colorNoTalk;
    leftIconImage->sprite = line.leftIcon;
  }
  ++currentDialog;
}

void DialogManager::ShowSpeechBox(const sd::Ref<sd::SceneObject>& original, const Dialogs& line) {
  // The old box goes first, even when there is no original to copy, so two boxes are never tracked
  // at once.
  if (currentBox_) sd::Destroy(currentBox_.get());
  currentBox_ = nullptr;
  currentDialogue = nullptr;
  if (!original) return;
  sd::SceneObject& box =
      sd::Instantiate(*original, Container ? &Container->transform() : &transform());
  currentBox_ = &box;
  // The search includes inactive objects because the copy is still switched off here. The typer
  // gets its text before the box is activated below.
  currentDialogue = box.GetComponentInChildren<TextTyper>(true);
  if (currentDialogue) currentDialogue->Init(line.messages);
  box.SetActive(true);
  platformer::SoundManager::PlaySfx(line.soundMessages);
}

void DialogManager::Skip() {
  // Only a running conversation ends: a second press would finish the level again.
  if (!isWorking) return;
  sd::Log::Info("Finish Dialog");
  isWorking = false;
  // StartDialog does not reset the index, so it has to return to 0 here for the next conversation
  // to begin at its first line.
  currentDialog = 0;
  if (currentTrigger) currentTrigger->FinishDialog();
  // Set before GameFinish is called, so that this assignment cannot overwrite a state chosen
  // there.
  if (GameManager::Instance) GameManager::Instance->State = platformer::GameState::Playing;
  // Also switches the object on when disableWhenDone is false, even if it was hidden before.
  if (talkingGuy) talkingGuy->SetActive(!disableWhenDone);
  if (isFinishLevel) {
    if (presentation::BlackScreenUI::instance) presentation::BlackScreenUI::instance->Show(1);
    if (GameManager::Instance) GameManager::Instance->GameFinish(0);
  }
  Show(Panel, false);
}

}  // namespace menus
