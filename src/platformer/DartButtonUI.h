// A menu button whose click throws a dart at the point touched; its action (an operation taking
// a bool, sent by name to a target) runs once the dart has hit.
// Depends on: platform ui, platformer DartButtonManager.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace platformer {

class DartButtonUI : public sd::Behaviour {
 public:
  sd::Ref<sd::SceneObject> target;
  std::string message = "Message";
  bool setValue = false;

  void OnClick();
  void CallFunction();

  static void Describe(sd::TypeInfo<DartButtonUI>& t);

  void Start() override;
};

}  // namespace platformer
