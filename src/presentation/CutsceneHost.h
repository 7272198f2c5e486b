// What the camera look points ask of the play scene while they show a point of interest: take the
// controls away and give them back, play a sound, switch and mute the music, show the warning
// banner. The play scene's menus provide it (Instance); without it the look point only moves the
// camera and the character.
#pragma once

#include <memory>

namespace sd {
class AudioClip;
}

namespace presentation {

class CutsceneHost {
 public:
  static inline CutsceneHost* Instance = nullptr;
  virtual ~CutsceneHost() = default;
  virtual void TurnController(bool turnOn) = 0;
  virtual void PlayCutsceneSound(const std::shared_ptr<sd::AudioClip>& clip) = 0;
  virtual void ChangeMusic(const std::shared_ptr<sd::AudioClip>& clip) = 0;
  virtual void MuteMusic(bool mute) = 0;
  virtual void ShowWarning(bool show) = 0;
};

}  // namespace presentation
