// SDL events to input events: keyboard by key name, touch fingers in screen pixels, the mouse
// (without the mouse events SDL makes up from touches), and game controllers mapped onto keys.
#include "platform/input/SdlInputBackend.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "platform/core/Screen.h"
#include "platform/input/InputSystem.h"

namespace sd {

namespace {

// Translates SDL events into the engine's input events and queues them for the next frame.
// HandleEvent sorts by event type: keys go by name, touches and mouse events carry pixel
// positions, and controller buttons are looked up in a table that maps them to keyboard keys.
// Stick motion goes through HandleAxis, which turns a continuous value into key presses and
// releases. Game code can therefore read a controller through the same key queries as a keyboard.
struct ButtonKey {
  const char* button;  // SDL's game controller button name
  const char* key;
};
// Buttons missing here do nothing. The right-hand names must match the lower-case key names that
// the game asks for.
constexpr ButtonKey kGamepadKeys[] = {
    {"a", "space"},
    {"x", "s"},
    {"start", "escape"},
    {"dpleft", "left"},
    {"dpright", "right"},
    {"dpup", "up"},
    {"dpdown", "down"},
    {"b", "j"},
    {"y", "i"},
    {"rightshoulder", "l"},
    {"leftshoulder", "left shift"},
    {"back", "g"},
};

// SDL counts left 1, middle 2, right 3, whereas InputSystem expects left 0, right 1, middle 2.
// Other buttons give -1, which the caller drops.
int MouseButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

// SDL gives finger positions as fractions of the window, so they are scaled to pixels: 0.5 across
// a width of 1280 is 640.
Vec2 FingerPosition(const SDL_TouchFingerEvent& f) {
  return {f.x * static_cast<float>(Screen::width()), f.y * static_cast<float>(Screen::height())};
}

}  // namespace

// Returns an empty string and never null, even for a null name, so callers can test *key directly.
const char* SdlInputBackend::KeyForGamepadButton(const char* buttonName) {
  if (!buttonName) return "";
  for (const auto& m : kGamepadKeys)
    if (std::strcmp(m.button, buttonName) == 0) return m.key;
  return "";
}

// True means the event type is handled here, even when nothing was queued, as for a key repeat.
// False leaves the event to the caller.
bool SdlInputBackend::HandleEvent(const void* sdlEvent) {
  if (!sdlEvent) return false;
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return true;  // held keys repeat; only the first press counts
      // A phone's Back key is the platform's Escape, as a pad's Start is.
      const char* name =
          e.key.keysym.sym == SDLK_AC_BACK ? "escape" : SDL_GetKeyName(e.key.keysym.sym);
      // SDL returns an empty name for a key it has no name for, and such a key could not be
      // queried.
      if (!name || !*name) return true;
      system_.Queue(
          {e.type == SDL_KEYDOWN ? InputEventKind::KeyDown : InputEventKind::KeyUp, name});
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      InputEventKind kind = e.type == SDL_FINGERDOWN ? InputEventKind::TouchDown
                            : e.type == SDL_FINGERUP ? InputEventKind::TouchUp
                                                     : InputEventKind::TouchMove;
      system_.Queue({kind,
                     {},
                     KeySource::Keyboard,
                     static_cast<long long>(e.tfinger.fingerId),
                     FingerPosition(e.tfinger)});
      return true;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // a touch already reported
      system_.Queue({InputEventKind::MouseMove,
                     {},
                     KeySource::Keyboard,
                     0,
                     {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}});
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL also sends mouse events for a touch. Letting them through would report one tap twice,
      // as a finger and as the mouse acting as one.
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      int button = MouseButton(e.button.button);
      if (button < 0) return true;
      system_.Queue(
          {e.type == SDL_MOUSEBUTTONDOWN ? InputEventKind::MouseDown : InputEventKind::MouseUp,
           {},
           KeySource::Keyboard,
           0,
           {static_cast<float>(e.button.x), static_cast<float>(e.button.y)},
           button});
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // SDL sends button and axis events only for controllers that have been opened.
      SDL_GameControllerOpen(e.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const char* key = KeyForGamepadButton(SDL_GameControllerGetStringForButton(
          static_cast<SDL_GameControllerButton>(e.cbutton.button)));
      if (*key)
        system_.Queue(
            {e.type == SDL_CONTROLLERBUTTONDOWN ? InputEventKind::KeyDown : InputEventKind::KeyUp,
             key, KeySource::GamepadButton});
      return true;
    }
    case SDL_CONTROLLERAXISMOTION:
      HandleAxis(e.caxis.axis, static_cast<float>(e.caxis.value) / 32767.0f);
      return true;
    default:
      return false;
  }
}

// The left stick holds the arrow keys while it is pushed past the threshold.
void SdlInputBackend::HandleAxis(int axis, float value) {
  // Queues an event only when the state changes, so a stream of motion events from a stick held
  // left gives one KeyDown. The stick has its own KeySource, so letting it go does not release an
  // arrow key that the d-pad still holds.
  auto set = [this](bool& held, bool now, const char* key) {
    if (held == now) return;
    held = now;
    system_.Queue(
        {now ? InputEventKind::KeyDown : InputEventKind::KeyUp, key, KeySource::GamepadStick});
  };
  // Both directions are updated for each motion. If the stick jumps from full left to full right
  // in one event, "left" is released before "right" is pressed.
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
    set(stickLeft_, value < -stickThreshold, "left");
    set(stickRight_, value > stickThreshold, "right");
  } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {  // SDL's y axis points down
    set(stickUp_, value < -stickThreshold, "up");
    set(stickDown_, value > stickThreshold, "down");
  }
}

}  // namespace sd
