// Game-over panel.
#include "platformer/Menu_Gameover.h"

#include "platform/core/Reflection.h"

#include "platformer/GameManager.h"
#include "platformer/GlobalValue.h"

namespace platformer {

// Refreshes the attempt count whenever the panel is enabled, and passes the try-again button on to
// GameManager, doing nothing if there is none.
void Menu_Gameover::Describe(sd::TypeInfo<Menu_Gameover>& t) {
  t.Field("attemptTxt", &Menu_Gameover::attemptTxt).Method("TryAgain", &Menu_Gameover::TryAgain);
}

void Menu_Gameover::OnEnable() {
  // Set on enabling rather than once at start, so a later showing has the current count.
  if (attemptTxt) attemptTxt->text = "Attempt: " + std::to_string(GlobalValue::Attempt());
}

void Menu_Gameover::TryAgain() {
  if (GameManager::Instance) GameManager::Instance->ResetLevel();
}

}  // namespace platformer
