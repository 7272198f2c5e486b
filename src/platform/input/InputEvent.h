// A raw input event as a backend reports it, before the frame's state is made from it.
#pragma once

#include <string>

#include "platform/core/Math.h"

namespace sd {

enum class InputEventKind {
  KeyDown,
  KeyUp,
  TouchDown,
  TouchMove,
  TouchUp,
  TouchCancel,
  MouseMove,
  MouseDown,
  MouseUp,
};

// Where a held key comes from: a key counts as held while any source holds it.
enum class KeySource { Keyboard, GamepadButton, GamepadStick };

struct InputEvent {
  InputEventKind kind = InputEventKind::KeyDown;
  std::string key;  // key events: lower-case key name ("space", "left", "f11")
  KeySource source = KeySource::Keyboard;
  long long finger = 0;  // touch events: the backend's own finger identity
  Vec2 position;         // touch and mouse events: screen pixels, y down
  int button = 0;        // mouse events: 0 left, 1 right, 2 middle
};

}  // namespace sd
