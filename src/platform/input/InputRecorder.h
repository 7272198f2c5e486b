// Writes an input recording: every frame's input events, the frame lengths and the versions of
// the content played, as a small text file that InputReplay plays back.
//   skydasher-input 1
//   seed 1
//   content 3fa1b2c3d4e5f607 levels/Level Map 1.tmj
//   dt 0 0.016666668          frame length in seconds from that frame on
//   kd 12 k space             events (InputEventText)
//   end 3600                  frames in the recording
#pragma once

#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"

namespace sd {

class InputRecorder {
 public:
  // Creates the file; false with a sentence in error.
  bool Open(const std::string& file, uint64_t seed, std::string& error);
  // One frame: its length and the events it applied.
  void Frame(long long frame, float seconds, const std::vector<InputEvent>& events);
  // Ends the recording after this many frames.
  void Close(long long frames);

 private:
  void WriteContent();

  std::ofstream out_;
  std::string file_;
  std::set<std::string> contentWritten_;
  size_t contentSeen_ = 0;
  float lastSeconds_ = -1;
};

}  // namespace sd
