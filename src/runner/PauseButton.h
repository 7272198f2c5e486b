// The runner's pause button: freezes the character, pauses the music of "Background Music",
// shows the pause panel and hides itself. The pause panel stops time once it is fully shown.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace runner {

class PauseButton : public sd::Behaviour {
 public:
  sd::Ref<sd::SceneObject> pauseScreen;  // the pause panel; set in the scene

  void Pause();

  static void Describe(sd::TypeInfo<PauseButton>& t);

 private:
  static void PauseMusic();
};

}  // namespace runner
