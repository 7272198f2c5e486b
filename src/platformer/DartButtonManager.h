// The dart-throw menu buttons' referee: one throw at a time; the actions of the buttons that
// asked for it run when the throw effect has hit and gone.
// Depends on: platform core/render (main camera), platformer DartChooseUiFx.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace platformer {

class DartButtonManager : public sd::Behaviour {
 public:
  static inline DartButtonManager* Instance = nullptr;
  // The pending button actions, each with the button it belongs to.
  static inline std::vector<std::pair<const void*, std::function<void()>>> ActionButton;
  sd::Ref<sd::SceneObject> dartUiFx;  // the throw effect's template
  bool isWorking = false;

  // Starts a throw at the pointer; false while one is under way.
  bool SpawnDartFX();
  void CallButtonAction();

  static void Describe(sd::TypeInfo<DartButtonManager>& t);

  void Start() override;
  void OnDestroy() override;
};

}  // namespace platformer
