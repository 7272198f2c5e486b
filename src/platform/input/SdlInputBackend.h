// Feeds the SDL window's events into the input system. The app's window loop hands every event
// it polls to HandleEvent (as a pointer to the SDL event, so that this header needs no SDL).
#pragma once

namespace sd {

class InputSystem;

class SdlInputBackend {
 public:
  explicit SdlInputBackend(InputSystem& system) : system_(system) {}

  // Takes a const SDL_Event*; returns whether the event was an input event.
  bool HandleEvent(const void* sdlEvent);
  // Stick deflection (0..1) beyond which the left stick holds an arrow key.
  float stickThreshold = 0.5f;

  // The game's key for a gamepad button name ("a", "x", "start", "dpleft", ...), or "".
  static const char* KeyForGamepadButton(const char* buttonName);

 private:
  void HandleAxis(int axis, float value);
  InputSystem& system_;
  bool stickLeft_ = false, stickRight_ = false, stickUp_ = false, stickDown_ = false;
};

}  // namespace sd
