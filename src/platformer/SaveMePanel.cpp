// Save-me panel.
#include "platformer/SaveMePanel.h"

#include "platform/core/Reflection.h"

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platformer/GameManager.h"
#include "platformer/MenuManager.h"

namespace platformer {

// Does all its work in OnEnable: a manager without an instance is skipped, while the time scale is
// reset either way.
void SaveMePanel::Describe(sd::TypeInfo<SaveMePanel>&) {}

void SaveMePanel::OnEnable() {
  if (GameManager::Instance) GameManager::Instance->GameOver(true);
  sd::Time::SetTimeScale(1);
  if (MenuManager::Instance) MenuManager::Instance->OpenSaveMe(false);
  // Passes the component, not its game object.
  sd::Destroy(this);
}

}  // namespace platformer
