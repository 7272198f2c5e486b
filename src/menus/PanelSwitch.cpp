// Panel switch.
#include "menus/PanelSwitch.h"

#include "menus/Show.h"
#include "platformer/SoundManager.h"

namespace menus {

// Plays a click and then shows or hides one panel, keeping no state of its own. With no panel set,
// the click is all that happens.
void PanelSwitch::Describe(sd::TypeInfo<PanelSwitch>& t) {
  t.Field("panel", &PanelSwitch::panel)
      .Method("Open", &PanelSwitch::Open)
      .Method("Close", &PanelSwitch::Close);
}

void PanelSwitch::Open() {
  platformer::SoundManager::Click();
  Show(panel, true);
}

void PanelSwitch::Close() {
  platformer::SoundManager::Click();
  Show(panel, false);
}

}  // namespace menus
