// A looping positional sound.
#include "runner/Sound3DObject.h"

#include "platform/core/Reflection.h"

#include "platform/core/Log.h"

namespace runner {

// Finds the audio source on its own object at start, gives it the clip and starts playback;
// without a source it logs a warning and stays silent.
void Sound3DObject::Describe(sd::TypeInfo<Sound3DObject>& t) {
  t.Field("loop3DSound", &Sound3DObject::loop3DSound);
}

void Sound3DObject::Start() {
  ascr = GetComponent<sd::AudioSource>();
  if (!ascr) {
    sd::Log::Warning("Sound3DObject: \"" + gameObject().name + "\" has no audio source");
    return;
  }
  ascr->clip = loop3DSound;
  ascr->Play();
}

}  // namespace runner
