// Level intro screen.
#include "platformer/Menu_StartScreen.h"

#include "platform/core/Reflection.h"

#include "platformer/GlobalValue.h"

namespace platformer {

// Fills the intro texts once at start, from the level number and attempt count in GlobalValue.
void Menu_StartScreen::Describe(sd::TypeInfo<Menu_StartScreen>& t) {
  t.Field("attempts", &Menu_StartScreen::attempts).Field("worldTxt", &Menu_StartScreen::worldTxt);
}

void Menu_StartScreen::Start() {
  // Level -1 marks a test run, which shows a fixed title and leaves the attempts blank.
  const bool test = GlobalValue::levelPlaying == -1;
  if (worldTxt)
    worldTxt->text = test ? "TEST GAMEPLAY" : "LEVEL: " + std::to_string(GlobalValue::levelPlaying);
  if (attempts) attempts->text = test ? "" : "ATTEMPTS: " + std::to_string(GlobalValue::Attempt());
}

}  // namespace platformer
