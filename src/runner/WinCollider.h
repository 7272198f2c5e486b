// The win trigger at the end of the runner track: any collider entering it opens the win panel,
// stops the character and hides the run's progress bar, pause button and hearts. Which objects
// can reach the trigger is left to its layer setup. A win submits nothing to the backend.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace runner {

class WinCollider : public sd::Behaviour {
 public:
  sd::Ref<sd::SceneObject> winScreen;    // the win panel; set in the scene
  sd::Ref<sd::SceneObject> progressBar;  // the song progress bar, hidden on win
  sd::Ref<sd::SceneObject> pauseButton;  // hidden on win
  sd::Ref<sd::SceneObject> healthView;   // the hearts, hidden on win
  bool reached = false;                  // the trigger has been entered: the run is won

  static void Describe(sd::TypeInfo<WinCollider>& t);

  void OnTriggerEnter(sd::Collider& other) override;

 private:
  static void StopCharacter();
  static void Hide(const sd::Ref<sd::SceneObject>& object);
};

}  // namespace runner
