// Song progress slider.
#include "runner/ProgressBar.h"

#include "platform/core/Reflection.h"

#include "platform/core/Log.h"

namespace runner {

// Sizes the slider once from the song clip, then copies the playing position into it every frame.
void ProgressBar::Describe(sd::TypeInfo<ProgressBar>& t) {
  t.Field("songAudioSource", &ProgressBar::songAudioSource);
}

void ProgressBar::Start() {
  progressBar = GetComponent<sd::Slider>();
  if (!progressBar) {
    sd::Log::Warning("ProgressBar: \"" + gameObject().name + "\" has no slider");
    return;
  }
  if (!songAudioSource || !songAudioSource->clip) {
    sd::Log::Warning("ProgressBar: \"" + gameObject().name + "\" has no song clip to follow");
    return;
  }
  progressBar->maxValue = static_cast<float>(songAudioSource->clip->length());
}

void ProgressBar::Update() {
  // A clip is not required here: after the warning in Start the slider still follows the source,
  // against the maximum it already had.
  if (!progressBar || !songAudioSource) return;
  progressBar->SetValue(songAudioSource->time());
}

}  // namespace runner
