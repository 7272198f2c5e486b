// The input facade over the running input system; without one, nothing is pressed.
#include "platform/input/Input.h"

#include "platform/input/InputSystem.h"

namespace sd {

// Each call looks up InputSystem::Current() afresh and forwards to it, keeping no state of its
// own. When there is no current system the answer is zero, false or a default value, so callers
// need no check of their own.
int Input::touchCount() {
  auto* s = InputSystem::Current();
  return s ? static_cast<int>(s->touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
  auto* s = InputSystem::Current();
  // Both ends are checked before the index is cast to size_t, where a negative one would turn into
  // a huge value. With two touches, 0 and 1 are valid and 2 gives the default touch.
  if (!s || index < 0 || index >= static_cast<int>(s->touches().size())) return {};
  return s->touches()[static_cast<size_t>(index)];
}

bool Input::touchScreenUsed() {
  auto* s = InputSystem::Current();
  return s && s->fingerSeen();
}

bool Input::GetKey(std::string_view name) {
  auto* s = InputSystem::Current();
  return s && s->GetKey(name);
}
bool Input::GetKeyDown(std::string_view name) {
  auto* s = InputSystem::Current();
  return s && s->GetKeyDown(name);
}
bool Input::GetKeyUp(std::string_view name) {
  auto* s = InputSystem::Current();
  return s && s->GetKeyUp(name);
}
bool Input::anyKey() {
  auto* s = InputSystem::Current();
  return s && s->anyKey();
}
bool Input::anyKeyDown() {
  auto* s = InputSystem::Current();
  return s && s->anyKeyDown();
}
Vec2 Input::mousePosition() {
  auto* s = InputSystem::Current();
  return s ? s->mousePosition() : Vec2{};
}
bool Input::GetMouseButton(int button) {
  auto* s = InputSystem::Current();
  return s && s->GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
  auto* s = InputSystem::Current();
  return s && s->GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
  auto* s = InputSystem::Current();
  return s && s->GetMouseButtonUp(button);
}

}  // namespace sd
