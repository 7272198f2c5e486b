// A slider that follows the run's song, the measure of a run's length: its maximum is the
// song's length and its value the playing position, both in seconds.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/ui/Slider.h"

namespace runner {

class ProgressBar : public sd::Behaviour {
 public:
  sd::Ref<sd::Slider> progressBar;           // the slider on this object, found at start
  sd::Ref<sd::AudioSource> songAudioSource;  // the run's song, set in the scene

  static void Describe(sd::TypeInfo<ProgressBar>& t);

  void Start() override;
  void Update() override;
};

}  // namespace runner
