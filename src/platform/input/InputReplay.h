// An input recording (see InputRecorder) read back: the events of each frame, the frame
// lengths, the seed and the content versions it was recorded on.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/input/InputEvent.h"

namespace sd {

class InputReplay {
 public:
  // The longest recording read: one hour at 60 frames a second. Longer ones (a damaged or
  // hand-edited "end") are refused rather than run for hours.
  static constexpr long long kMaxFrames = 60LL * 60 * 60;

  // Reads the whole file; false with a sentence naming the file and line in error.
  bool Load(const std::string& file, std::string& error);

  long long frameCount() const { return frames_; }
  std::optional<uint64_t> seed() const { return seed_; }
  // The recorded length of a frame in seconds (the last one recorded for later frames).
  float Seconds(long long frame) const;
  // The events of one frame; frames are asked for in order, each once.
  std::vector<InputEvent> Events(long long frame);
  // Logs one warning for each content file loaded since the last call whose version differs
  // from the one recorded.
  void CheckContent();

 private:
  bool ParseLine(const std::string& line, std::string& why);

  struct Timed {
    long long frame;
    InputEvent event;
  };
  std::string name_;  // the file's name, for messages
  std::vector<Timed> events_;
  size_t next_ = 0;
  std::vector<std::pair<long long, float>> seconds_;  // (first frame, length), by frame
  std::unordered_map<std::string, std::set<std::string>> content_;  // name -> recorded hashes
  std::set<std::string> warned_;
  size_t contentSeen_ = 0;
  std::optional<uint64_t> seed_;
  long long frames_ = 0;
  long long lastFrame_ = 0;  // the latest frame of any line read so far
  bool ended_ = false;
  bool headerSeen_ = false;
};

}  // namespace sd
