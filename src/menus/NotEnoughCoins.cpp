// Not-enough-coins popup.
#include "menus/NotEnoughCoins.h"

#include "menus/Show.h"

namespace menus {

// Shows one popup panel for refused purchases, reached through Instance. Start hides the panel;
// ShowUp goes through ShowRefusal, which sets the title before showing it, so an earlier reason
// does not linger.
void NotEnoughCoins::Describe(sd::TypeInfo<NotEnoughCoins>& t) {
  t.Field("Panel", &NotEnoughCoins::Panel)
      .Field("title", &NotEnoughCoins::title)
      .Method("ShowUp", &NotEnoughCoins::ShowUp)
      .Method("Close", &NotEnoughCoins::Close);
}

void NotEnoughCoins::Awake() {
  Instance = this;
}

void NotEnoughCoins::OnDestroy() {
  // A newer popup's registration is left alone.
  if (Instance == this) Instance = nullptr;
}

void NotEnoughCoins::Start() {
  Show(Panel, false);
}

void NotEnoughCoins::ShowUp() {
  ShowRefusal(kNotEnoughTitle);
}

void NotEnoughCoins::ShowRefusal(const std::string& reason) {
  SetText(title, reason);
  Show(Panel, true);
}

void NotEnoughCoins::Close() {
  Show(Panel, false);
}

}  // namespace menus
