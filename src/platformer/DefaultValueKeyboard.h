// The keyboard bindings of a play scene opened without the defaults component: removes its own
// object when a defaults component exists, and otherwise registers itself as Instance.
// Depends on: platformer/KeyboardKeys, DefaultValue.
#pragma once

#include "platformer/KeyboardKeys.h"

namespace platformer {

class DefaultValueKeyboard : public KeyboardKeys {
 public:
  static inline DefaultValueKeyboard* Instance = nullptr;

  static void Describe(sd::TypeInfo<DefaultValueKeyboard>& t);

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace platformer
