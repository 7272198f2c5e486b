// Keyboard bindings of the platformer.
#include "platformer/KeyboardKeys.h"

#include "platform/core/Reflection.h"

#include <string_view>

#include "platform/input/Input.h"
#include "platformer/DefaultValue.h"
#include "platformer/DefaultValueKeyboard.h"

namespace platformer {

namespace {

// Answers key queries for bindings that may name several keys. AnyKey cuts the text at each "|"
// and stops at the first name that passes the test: "space|k|w" tries space, then k, then w. Held,
// Down and Up differ only in the test they pass in, and Active picks the object whose bindings
// callers hand to them.
template <class Test>
bool AnyKey(const std::string& binding, Test test) {
  std::string_view rest = binding;
  while (!rest.empty()) {
    const size_t bar = rest.find('|');
    const std::string_view name = rest.substr(0, bar);
    // Empty names are skipped, so "a||b" behaves like "a|b" and an empty binding matches nothing.
    if (!name.empty() && test(name)) return true;
    if (bar == std::string_view::npos) break;
    rest.remove_prefix(bar + 1);
  }
  return false;
}

}  // namespace

// Looked up afresh on each call, so the answer follows whichever instance exists now; callers must
// handle null.
const KeyboardKeys* KeyboardKeys::Active() {
  if (DefaultValue::Instance) return DefaultValue::Instance;
  return DefaultValueKeyboard::Instance;
}

bool KeyboardKeys::Held(const std::string& binding) {
  return AnyKey(binding, [](std::string_view k) { return sd::Input::GetKey(k); });
}
// Keys are tested one by one: with "space|k", pressing k while space is held still counts as a new
// press.
bool KeyboardKeys::Down(const std::string& binding) {
  return AnyKey(binding, [](std::string_view k) { return sd::Input::GetKeyDown(k); });
}
bool KeyboardKeys::Up(const std::string& binding) {
  return AnyKey(binding, [](std::string_view k) { return sd::Input::GetKeyUp(k); });
}

void KeyboardKeys::Describe(sd::TypeInfo<KeyboardKeys>& t) {
  t.Field("keyMoveLeft", &KeyboardKeys::keyMoveLeft)
      .Field("keyMoveRight", &KeyboardKeys::keyMoveRight)
      .Field("keyMoveDown", &KeyboardKeys::keyMoveDown)
      .Field("keyJump", &KeyboardKeys::keyJump)
      .Field("keyMelee", &KeyboardKeys::keyMelee)
      .Field("keyNormalBullet", &KeyboardKeys::keyNormalBullet)
      .Field("keyPowerBullet", &KeyboardKeys::keyPowerBullet)
      .Field("keyGod", &KeyboardKeys::keyGod)
      .Field("keyPause", &KeyboardKeys::keyPause)
      .Field("keyDogge", &KeyboardKeys::keyDogge);
}

}  // namespace platformer
