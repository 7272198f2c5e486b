// A looping positional sound placed by designers: plays loop3DSound on the object's own audio
// source, whose scene settings give looping, spatial blend and fall-off.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace runner {

class Sound3DObject : public sd::Behaviour {
 public:
  std::shared_ptr<sd::AudioClip> loop3DSound;  // set in the scene
  sd::Ref<sd::AudioSource> ascr;               // the source on this object, found at start

  static void Describe(sd::TypeInfo<Sound3DObject>& t);

  void Start() override;
};

}  // namespace runner
