// Keyboard defaults of the play scene.
#include "platformer/DefaultValueKeyboard.h"

#include "platform/core/Reflection.h"

#include "platform/core/World.h"
#include "platformer/DefaultValue.h"

namespace platformer {

// Supplies fallback key bindings, giving way in Awake to a DefaultValue that has already
// registered; one that wakes later does not remove it.
void DefaultValueKeyboard::Describe(sd::TypeInfo<DefaultValueKeyboard>& t) {
  t.Base<KeyboardKeys>();
}

void DefaultValueKeyboard::Awake() {
  if (DefaultValue::Instance) {
    sd::Destroy(&gameObject());
    return;
  }
  Instance = this;
}

void DefaultValueKeyboard::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace platformer
