// Song position text.
#include "runner/TimeCalc.h"

#include "platform/core/Reflection.h"

#include "platform/core/Log.h"

namespace runner {

// Seeks the song in Awake, finds the text in Start, then rewrites that text from the song's time
// on every Update; if either is missing, Update does nothing.
void TimeCalc::Describe(sd::TypeInfo<TimeCalc>& t) {
  t.Field("song", &TimeCalc::song).Field("whereToStart", &TimeCalc::whereToStart);
}

std::string TimeCalc::FormatPosition(float seconds) {
  // The cast drops the fraction and the seconds are not zero-padded: 125.9 becomes 125 and shows
  // as "2:5 | 125".
  const int whole = static_cast<int>(seconds);
  std::string shown = std::to_string(whole / 60) + ":" + std::to_string(whole % 60);
  return shown + " | " + std::to_string(whole);
}

void TimeCalc::Awake() {
  if (!song) {
    sd::Log::Warning("TimeCalc: \"" + gameObject().name + "\" has no song");
    return;
  }
  song->SetTime(whereToStart);
}

void TimeCalc::Start() {
  text = GetComponent<sd::Text>();
  if (!text) sd::Log::Warning("TimeCalc: \"" + gameObject().name + "\" has no text");
}

void TimeCalc::Update() {
  if (!song || !text) return;
  text->text = FormatPosition(song->time());
}

}  // namespace runner
