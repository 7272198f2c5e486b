// A text that shows a song's playing position as minutes:seconds and the total whole seconds
// ("1:5 | 65" at 65.7 s). It also moves the song to whereToStart when created.
#pragma once

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/ui/Text.h"

namespace runner {

class TimeCalc : public sd::Behaviour {
 public:
  sd::Ref<sd::AudioSource> song;  // set in the scene
  float whereToStart = 0;         // seconds
  sd::Ref<sd::Text> text;         // the text on this object, found at start

  // The shown text for a play position in seconds.
  static std::string FormatPosition(float seconds);

  static void Describe(sd::TypeInfo<TimeCalc>& t);

  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace runner
