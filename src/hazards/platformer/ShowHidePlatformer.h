// A row of platforms that appear one after another: at any time the newest and the one before it
// are shown, and the row moves on by one every showTime seconds, round and round.
// Depends on: platform core/audio.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace sd {
class AudioSource;
}

namespace hazards {

class ShowHidePlatformer : public sd::Behaviour {
 public:
  std::shared_ptr<sd::AudioClip> sound;               // played each time a platform is shown
  std::vector<sd::Ref<sd::SceneObject>> platformers;  // in order of appearance
  float showTime = 1;                                 // seconds between two steps
  float timer = 0;                                    // time left to the next step
  int current = 0;                                    // index of the newest platform
  sd::Ref<sd::AudioSource> ASource;                   // without it the row is silent

  void ShowPlatformer(int i);

  void Start() override;
  void Update() override;

  static void Describe(sd::TypeInfo<ShowHidePlatformer>& t);
};

}  // namespace hazards
