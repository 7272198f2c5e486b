// World button.
#include "menus/MainMenu_World.h"

#include "menus/Show.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Button.h"
#include "platformer/GlobalValue.h"

namespace menus {

// Locks a world button whose number is above the stored world reached. With nothing stored that
// value counts as 1, so world 1 is open and world 2 locked. The check runs once, in Start.
void MainMenu_World::Describe(sd::TypeInfo<MainMenu_World>& t) {
  t.Field("worldNumber", &MainMenu_World::worldNumber).Field("Locked", &MainMenu_World::Locked);
}

void MainMenu_World::Start() {
  const bool locked =
      worldNumber > sd::Settings::Current().GetInt(platformer::GlobalValue::WorldReached, 1);
  Show(Locked, locked);
  // An open world leaves the button's own interactable setting untouched.
  if (locked)
    if (auto* button = gameObject().GetComponent<sd::Button>()) button->interactable = false;
}

}  // namespace menus
