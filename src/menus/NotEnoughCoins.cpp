// Not-enough-coins popup.
#include "menus/NotEnoughCoins.h"

#include "menus/Show.h"

namespace menus {

// Offers one popup through the static Instance, which Awake sets and OnDestroy clears, so callers
// must check it for null. Start hides the panel until ShowUp is called.
void NotEnoughCoins::Describe(sd::TypeInfo<NotEnoughCoins>& t) {
  t.Field("Panel", &NotEnoughCoins::Panel)
      .Method("ShowUp", &NotEnoughCoins::ShowUp)
      .Method("Close", &NotEnoughCoins::Close);
}

void NotEnoughCoins::Awake() {
  Instance = this;
}

void NotEnoughCoins::OnDestroy() {
  // Clears only its own registration, so a newer popup that has taken over Instance stays
  // reachable.
  if (Instance == this) Instance = nullptr;
}

void NotEnoughCoins::Start() {
  Show(Panel, false);
}

void NotEnoughCoins::ShowUp() {
  Show(Panel, true);
}

void NotEnoughCoins::Close() {
  Show(Panel, false);
}

}  // namespace menus
