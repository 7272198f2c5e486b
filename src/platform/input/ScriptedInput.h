// An input backend that tests drive: each call queues events for the next frame, as a player
// would have made them since the previous one.
#pragma once

#include <string>

#include "platform/core/Math.h"

namespace sd {

class InputSystem;

class ScriptedInput {
 public:
  explicit ScriptedInput(InputSystem& system) : system_(system) {}

  void PressKey(const std::string& name);
  void ReleaseKey(const std::string& name);
  // Press and release within one frame.
  void TapKey(const std::string& name);

  void BeginTouch(int finger, Vec2 position);
  void MoveTouch(int finger, Vec2 position);
  void EndTouch(int finger, Vec2 position);
  void CancelTouch(int finger);

  void MoveMouse(Vec2 position);
  void PressMouse(int button, Vec2 position);
  void ReleaseMouse(int button, Vec2 position);

  void PressGamepadButton(const std::string& button);  // "a", "x", "start", "dpup", ...
  void ReleaseGamepadButton(const std::string& button);

 private:
  InputSystem& system_;
};

}  // namespace sd
