// One-message speech box.
#include "menus/DialogHandler.h"

#include "menus/DialogManager.h"
#include "menus/TextTyper.h"
#include "platform/core/World.h"
#include "platformer/SoundManager.h"

namespace menus {

using platformer::SoundManager;

// Shows one speech box and then hands control back to the running conversation. Init has to fill
// in the message, side and sound before Start, which calls Next to show the box. The following
// Next advances DialogManager and removes this object, while Skip ends the whole conversation
// instead.
void DialogHandler::Describe(sd::TypeInfo<DialogHandler>& t) {
  t.Field("RightDialog", &DialogHandler::RightDialog)
      .Field("LeftDialog", &DialogHandler::LeftDialog)
      .Field("nextSound", &DialogHandler::nextSound)
      .Field("skipSound", &DialogHandler::skipSound)
      .Field("soundMessages", &DialogHandler::soundMessages)
      .Field("messageContainer", &DialogHandler::messageContainer)
      .Field("isRightTop", &DialogHandler::isRightTop)
      .Field("messages", &DialogHandler::messages)
      .Method("Next", &DialogHandler::Next)
      .Method("Skip", &DialogHandler::Skip);
}

void DialogHandler::Init(const std::string& message, bool rightTop,
                         std::shared_ptr<sd::AudioClip> sound) {
  messages = message;
  isRightTop = rightTop;
  soundMessages = std::move(sound);
}

void DialogHandler::Start() {
  Next();
}

void DialogHandler::Next() {
  // currentMessage is 0 only for the call from Start, so that call shows the message and the next
  // one closes it.
  if (currentMessage > 0) {
    if (DialogManager::Instance) DialogManager::Instance->Next();
    sd::Destroy(&gameObject());
    return;
  }
  // isRightTop picks the side and is flipped only after this choice.
  const sd::Ref<sd::SceneObject>& original = isRightTop ? RightDialog : LeftDialog;
  if (original) {
    sd::SceneObject& box = sd::Instantiate(
        *original, messageContainer ? &messageContainer->transform() : &transform());
    currentTyper = box.GetComponentInChildren<TextTyper>(true);
    // The text is handed over before the box is activated, so the typer has its message when the
    // box appears.
    if (currentTyper) currentTyper->Init(messages);
    box.SetActive(true);
    SoundManager::PlaySfx(soundMessages);
  }
  isRightTop = !isRightTop;
  // Counted even when no box original was set, so the next press still moves the conversation on.
  ++currentMessage;
  SoundManager::PlaySfx(nextSound);
}

void DialogHandler::Skip() {
  SoundManager::PlaySfx(skipSound);
  if (DialogManager::Instance) DialogManager::Instance->Skip();
  sd::Destroy(&gameObject());
}

}  // namespace menus
