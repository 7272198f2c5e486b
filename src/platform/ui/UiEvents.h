// What the UI layer is fed each frame: pointer (finger or mouse) phases, typed text, editing keys,
// focus moves and wheel turns. The input module (or a test) pushes these into UiSystem; positions
// are screen pixels with y down.
#pragma once

#include "platform/core/Math.h"

namespace sd {

enum class UiPointerPhase { Began, Moved, Stationary, Ended, Canceled };

struct UiPointerEvent {
  int fingerId = 0;  // touch finger id; the mouse uses its own id (the input module picks one)
  UiPointerPhase phase = UiPointerPhase::Began;
  Vec2 position;
};

// Keys the UI reacts to itself; everything else stays with the game.
enum class UiKey { Tab, ShiftTab, Return, Backspace, Delete, Left, Right, Home, End };

// Moves of the keyboard / gamepad focus among a panel's controls (FocusPanel): the arrows or the
// d-pad, confirm (Return, a pad's A) and back (Escape, a pad's B).
enum class UiNav { Up, Down, Left, Right, Submit, Back };

}  // namespace sd
