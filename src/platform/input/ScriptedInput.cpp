// Scripted input: queues the events a player would have made before the next frame.
#include "platform/input/ScriptedInput.h"

#include "platform/input/InputSystem.h"
#include "platform/input/SdlInputBackend.h"

namespace sd {

// Each call builds one event, or two for a tap, and puts it on the InputSystem's queue, so nothing
// changes until that system's next BeginFrame. Calls are applied in the order made.
void ScriptedInput::PressKey(const std::string& name) {
  system_.Queue({InputEventKind::KeyDown, name});
}
void ScriptedInput::ReleaseKey(const std::string& name) {
  system_.Queue({InputEventKind::KeyUp, name});
}
void ScriptedInput::TapKey(const std::string& name) {
  PressKey(name);
  ReleaseKey(name);
}

// The finger number only links a touch's later events to its start; InputSystem gives out its own
// ids. The KeySource here is a filler that touch and mouse handling does not read.
void ScriptedInput::BeginTouch(int finger, Vec2 position) {
  system_.Queue({InputEventKind::TouchDown, {}, KeySource::Keyboard, finger, position});
}
void ScriptedInput::MoveTouch(int finger, Vec2 position) {
  system_.Queue({InputEventKind::TouchMove, {}, KeySource::Keyboard, finger, position});
}
void ScriptedInput::EndTouch(int finger, Vec2 position) {
  system_.Queue({InputEventKind::TouchUp, {}, KeySource::Keyboard, finger, position});
}
// Passes no position, because a cancelled finger keeps its last one.
void ScriptedInput::CancelTouch(int finger) {
  system_.Queue({InputEventKind::TouchCancel, {}, KeySource::Keyboard, finger});
}

void ScriptedInput::MoveMouse(Vec2 position) {
  system_.Queue({InputEventKind::MouseMove, {}, KeySource::Keyboard, 0, position});
}
void ScriptedInput::PressMouse(int button, Vec2 position) {
  system_.Queue({InputEventKind::MouseDown, {}, KeySource::Keyboard, 0, position, button});
}
void ScriptedInput::ReleaseMouse(int button, Vec2 position) {
  system_.Queue({InputEventKind::MouseUp, {}, KeySource::Keyboard, 0, position, button});
}

// A button without a mapped key gives an empty string and queues nothing. GamepadButton as source
// keeps this hold apart from a keyboard's hold on the same key.
void ScriptedInput::PressGamepadButton(const std::string& button) {
  if (const char* key = SdlInputBackend::KeyForGamepadButton(button.c_str()); *key)
    system_.Queue({InputEventKind::KeyDown, key, KeySource::GamepadButton});
}
void ScriptedInput::ReleaseGamepadButton(const std::string& button) {
  if (const char* key = SdlInputBackend::KeyForGamepadButton(button.c_str()); *key)
    system_.Queue({InputEventKind::KeyUp, key, KeySource::GamepadButton});
}

}  // namespace sd
