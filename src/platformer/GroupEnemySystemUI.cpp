// Warning and clean banners.
#include "platformer/GroupEnemySystemUI.h"

#include "platform/core/Reflection.h"

namespace platformer {

// Switches two optional banner objects on and off, and publishes the newest instance through a
// static pointer for other code to reach; the clean banner's timer also ends a warning that is
// still showing.
void GroupEnemySystemUI::Describe(sd::TypeInfo<GroupEnemySystemUI>& t) {
  t.Field("warning", &GroupEnemySystemUI::warning)
      .Field("clean", &GroupEnemySystemUI::clean)
      .Method("ShowWarning", &GroupEnemySystemUI::ShowWarning)
      .Method("ShowClean", &GroupEnemySystemUI::ShowClean);
}

void GroupEnemySystemUI::Awake() {
  Instance = this;
}

// Both banners start hidden, whatever state the scene left them in.
void GroupEnemySystemUI::Start() {
  Instance = this;
  ShowWarning(false);
  if (clean) clean->SetActive(false);
}

void GroupEnemySystemUI::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GroupEnemySystemUI::ShowWarning(bool show) {
  if (warning) warning->SetActive(show);
}

void GroupEnemySystemUI::ShowClean() {
  if (clean) clean->SetActive(true);
  // Dropping the pending call restarts the delay: a second clean 1.5 seconds after the first keeps
  // the banner up for 2 more seconds, where the old call would have hidden it after 0.5.
  CancelCall("HideBanners");
  CallLater("HideBanners", kCleanSeconds, [this] {
    ShowWarning(false);
    if (clean) clean->SetActive(false);
  });
}

}  // namespace platformer
