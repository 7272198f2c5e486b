// Dialog trigger of a level.
#include "menus/DialogUITrigger.h"

#include "platformer/GameManager.h"
#include "platformer/MenuManager.h"
#include "platformer/Player.h"
#include "platformer/SoundManager.h"

namespace menus {

using platformer::GameManager;
using platformer::MenuManager;
using platformer::SoundManager;

// Starts a conversation when the player makes contact and gives control back when it ends.
// OnContactPlayer picks the lines, stops the player, sets the game to Waiting, silences the music
// and hides the controls, then hands itself to DialogManager. The way back is FinishDialog, which
// runs Finish as a routine to undo the music and menu changes.
void DialogUITrigger::Describe(sd::TypeInfo<DialogUITrigger>& t) {
  t.Field("dialogs", &DialogUITrigger::dialogs)
      .Field("talkAgainDialogs", &DialogUITrigger::talkAgainDialogs)
      .Field("canTalkAgain", &DialogUITrigger::canTalkAgain)
      .Field("disableWhenDone", &DialogUITrigger::disableWhenDone)
      .Field("isFinishLevel", &DialogUITrigger::isFinishLevel)
      .Field("hideSmallFaceIcon", &DialogUITrigger::hideSmallFaceIcon)
      .Field("soundDetect", &DialogUITrigger::soundDetect);
}

void DialogUITrigger::OnContactPlayer() {
  if (talks > 0 && !canTalkAgain) return;
  DialogManager* manager = DialogManager::Instance;
  // Leaving here, or on empty lines below, does not count as a talk, so a later contact can still
  // start the first conversation.
  if (!manager || manager->isWorking) return;
  // With canTalkAgain set, the second contact uses talkAgainDialogs, or repeats dialogs if that
  // list is empty.
  const std::vector<Dialogs>& lines =
      talks == 0 || talkAgainDialogs.empty() ? dialogs : talkAgainDialogs;
  if (lines.empty()) return;
  ++talks;
  SoundManager::PlaySfx(soundDetect);
  if (GameManager* game = GameManager::Instance) {
    if (game->Player) {
      game->Player->StopDogge();
      game->Player->StopMove();
    }
    game->State = platformer::GameState::Waiting;
  }
  SoundManager::PauseMusic(true);
  if (MenuManager* menu = MenuManager::Instance) {
    menu->TurnController(false);
    menu->TurnGUI(false);
  }
  manager->StartDialog(lines, &gameObject(), disableWhenDone, isFinishLevel, hideSmallFaceIcon,
                       this);
}

void DialogUITrigger::FinishDialog() {
  // The routine belongs to the dialog manager: this trigger's object may be hidden at once.
  if (DialogManager::Instance) DialogManager::Instance->StartRoutine(Finish());
}

sd::Routine DialogUITrigger::Finish() {
  // The state is read a frame later, so a Finish set in the same frame as the end of the
  // conversation is still seen.
  co_await sd::NextFrame{};
  // A conversation that finished the level leaves the finish panel alone.
  if (GameManager::Instance && GameManager::Instance->State == platformer::GameState::Finish)
    co_return;
  SoundManager::PauseMusic(false);
  if (MenuManager* menu = MenuManager::Instance) {
    menu->TurnController(true);
    menu->TurnGUI(true);
  }
}

}  // namespace menus
