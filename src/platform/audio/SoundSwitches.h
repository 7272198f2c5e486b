// The process-wide music and effects switches: a player's "music off" and "sound off". Every
// play mode and scene reads and flips these same two flags; the audio system applies them to the
// music and effects outputs once a frame, so whatever plays on a switched-off output is silent,
// whichever scene started it and at whatever volume. Not persisted: each process starts with
// both on. Main thread only.
// Depends on: nothing.
#pragma once

namespace sd {

struct SoundSwitches {
  static inline bool music = true;    // sources whose output is AudioBus::Music sound
  static inline bool effects = true;  // sources whose output is AudioBus::Effects sound
};

}  // namespace sd
