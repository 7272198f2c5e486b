// The ten keyboard bindings of the platformer controls, shared by the defaults component and the
// keyboard defaults. A binding is a key name ("space", "left shift") or several separated by "|"
// ("space|k|w"); any of them works. Empty bindings never fire.
// Depends on: platform core, input.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace platformer {

class KeyboardKeys : public sd::Behaviour {
 public:
  std::string keyMoveLeft, keyMoveRight, keyMoveDown, keyJump, keyMelee, keyNormalBullet,
      keyPowerBullet, keyGod, keyPause, keyDogge;

  // The bindings the controls use: the defaults component's when it exists, else the keyboard
  // defaults'; null when neither exists.
  static const KeyboardKeys* Active();

  static bool Held(const std::string& binding);
  static bool Down(const std::string& binding);
  static bool Up(const std::string& binding);

  static void Describe(sd::TypeInfo<KeyboardKeys>& t);
};

}  // namespace platformer
