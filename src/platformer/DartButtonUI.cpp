// Dart-throw menu button.
#include "platformer/DartButtonUI.h"

#include <algorithm>

#include "platform/core/Reflection.h"
#include "platform/ui/Button.h"
#include "platformer/DartButtonManager.h"

namespace platformer {

// Delays a menu button's action until its dart has landed. OnClick asks DartButtonManager for a
// throw and queues CallFunction, which later takes its entry off the list and sends the message to
// the target.
void DartButtonUI::Describe(sd::TypeInfo<DartButtonUI>& t) {
  t.Field("target", &DartButtonUI::target)
      .Field("message", &DartButtonUI::message)
      .Field("setValue", &DartButtonUI::setValue)
      .Method("OnClick", &DartButtonUI::OnClick)
      .Method("CallFunction", &DartButtonUI::CallFunction);
}

void DartButtonUI::Start() {
  if (auto* button = GetComponent<sd::Button>()) button->onClick.AddListener([this] { OnClick(); });
}

void DartButtonUI::OnClick() {
  DartButtonManager* manager = DartButtonManager::Instance;
  // A click during another throw is dropped, not queued for later.
  if (!manager || !manager->SpawnDartFX()) return;
  // The button can be destroyed while the dart is in the air; the reference then tests false and
  // the action is skipped.
  sd::Ref<DartButtonUI> self(this);
  DartButtonManager::ActionButton.emplace_back(this, [self] {
    if (self) self->CallFunction();
  });
}

void DartButtonUI::CallFunction() {
  auto& actions = DartButtonManager::ActionButton;
  // Entries are matched by this button's address, so those of other buttons stay queued.
  actions.erase(std::remove_if(actions.begin(), actions.end(),
                               [this](const auto& entry) { return entry.first == this; }),
                actions.end());
  if (target) target->SendMessage(message, sd::Value(setValue));
}

}  // namespace platformer
