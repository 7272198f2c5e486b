// Reading and playing back an input recording.
#include "platform/input/InputReplay.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/ContentVersions.h"
#include "platform/core/Log.h"
#include "platform/input/InputEventText.h"

namespace sd {

namespace {

// Reads a whole recording into memory, then hands it out frame by frame. Load refuses files above
// this size, gives each line to ParseLine, and sorts events and frame lengths by frame. Seconds
// and Events depend on that sorting. Seconds searches and can be asked about frames in any order,
// while Events moves a cursor that only goes forward. CheckContent compares the content noted
// during play with the hashes read from the file.
constexpr std::uintmax_t kMaxReplayBytes = 64u << 20;

template <class T>
bool ToNumber(std::string_view s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// "word rest of the line" -> word, rest.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view line) {
  // Splits at the first space only, so a content name such as "levels/Level Map 1.tmj" keeps its
  // own spaces.
  size_t space = line.find(' ');
  if (space == std::string_view::npos) return {line, {}};
  return {line.substr(0, space), line.substr(space + 1)};
}

std::string TooLong(const std::string& what) {
  return "\"" + what + "\" is past the longest recording read (" +
         std::to_string(InputReplay::kMaxFrames) + " frames, one hour at 60 frames a second)";
}

}  // namespace

bool InputReplay::Load(const std::string& file, std::string& error) {
  name_ = std::filesystem::path(file).filename().string();
  std::error_code ec;
  // With an error code passed in, a missing file is reported through ec instead of an exception.
  auto size = std::filesystem::file_size(file, ec);
  std::ifstream in(file, std::ios::binary);
  if (ec || !in) {
    error = file + ": cannot be read";
    return false;
  }
  if (size > kMaxReplayBytes) {
    error = file + ": larger than " + std::to_string(kMaxReplayBytes) + " bytes";
    return false;
  }
  // why stays empty until a line fails, and the first failure ends the loop. ParseLine relies on
  // this when it returns why.empty().
  std::string line, why;
  for (int number = 1; std::getline(in, line); ++number) {
    // Binary mode keeps the carriage return of Windows line ends. Left in place, it would make the
    // header's "1" fail to match.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!ParseLine(line, why)) {
      error = file + ", line " + std::to_string(number) + ": " + why;
      return false;
    }
  }
  // Reached when the file is empty or holds only blank lines and comments.
  if (!headerSeen_) {
    error = file + ": not an input recording (it must start with \"skydasher-input 1\")";
    return false;
  }
  // A line's frame says when it happens, wherever it stands (a hand-edited press moved a few
  // frames): play each frame's lines in the order they were written.
  std::stable_sort(events_.begin(), events_.end(),
                   [](const Timed& a, const Timed& b) { return a.frame < b.frame; });
  // Two lengths for the same frame keep their written order, and Seconds then uses the later one.
  std::stable_sort(seconds_.begin(), seconds_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // Without an "end" line frames_ is still 0, so a last event in frame 120 makes 121 frames.
  if (!events_.empty()) frames_ = std::max(frames_, events_.back().frame + 1);
  return true;
}

// Blank lines and comments are accepted anywhere, even before the header. A word not handled here
// goes to InputEventText, which names it if it is unknown.
bool InputReplay::ParseLine(const std::string& line, std::string& why) {
  if (line.empty() || line[0] == '#') return true;
  auto [word, rest] = SplitWord(line);
  if (!headerSeen_) {
    headerSeen_ = word == "skydasher-input" && rest == "1";
    if (!headerSeen_) why = "not an input recording of version 1 (\"skydasher-input 1\")";
    return headerSeen_;
  }
  if (ended_) {
    why = "nothing may follow \"end\"";
    return false;
  }
  if (word == "seed") {
    uint64_t seed = 0;
    if (!ToNumber(rest, seed)) why = "the seed is a whole number";
    seed_ = seed;
    return why.empty();
  }
  if (word == "content") {
    auto [hash, name] = SplitWord(rest);
    if (hash.size() != 16 || name.empty()) {
      why = "a content line is \"content HASH NAME\"";
      return false;
    }
    // One name can gather several hashes, and CheckContent accepts a match with any of them.
    content_[std::string(name)].insert(std::string(hash));
    return true;
  }
  if (word == "end") {
    ended_ = true;
    if (!ToNumber(rest, frames_) || frames_ < 0) why = "\"end\" needs the number of frames";
    if (why.empty() && frames_ > kMaxFrames) why = TooLong("end " + std::string(rest));
    // frames_ is a count and lastFrame_ an index from 0, so a last frame of 99 needs at least "end
    // 100". The emptiness test lets "end 0" close a recording without events or lengths.
    if (why.empty() && frames_ <= lastFrame_ && (!events_.empty() || !seconds_.empty()))
      why = "\"end " + std::string(rest) + "\" comes before the last frame recorded";
    return why.empty();
  }
  if (word == "dt") {
    auto [frameText, secondsText] = SplitWord(rest);
    long long frame = 0;
    float seconds = 0;
    // The range is written as a negated test so that NaN, which fails every comparison, is refused
    // too.
    if (!ToNumber(frameText, frame) || !ToNumber(secondsText, seconds) || frame < 0 ||
        !(seconds >= 0 && seconds <= 10)) {
      why = "a frame length is \"dt FRAME SECONDS\" with 0 to 10 seconds";
      return false;
    }
    // Frames count from 0, so the last one accepted is kMaxFrames - 1, that is 215999.
    if (frame >= kMaxFrames) {
      why = TooLong("frame " + std::string(frameText));
      return false;
    }
    lastFrame_ = std::max(lastFrame_, frame);
    seconds_.emplace_back(frame, seconds);
    return true;
  }
  Timed timed{};
  if (!InputEventText::Parse(word, rest, timed.frame, timed.event, why)) return false;
  if (timed.frame >= kMaxFrames) {
    why = TooLong("frame " + std::to_string(timed.frame));
    return false;
  }
  lastFrame_ = std::max(lastFrame_, timed.frame);
  events_.push_back(std::move(timed));
  return true;
}

float InputReplay::Seconds(long long frame) const {
  // Finds the first entry after this frame, so the one before it is in force. With entries at 0
  // and 50, frame 49 uses the first and frame 50 the second.
  auto after = std::upper_bound(seconds_.begin(), seconds_.end(), frame,
                                [](long long f, const auto& entry) { return f < entry.first; });
  // A frame before the first entry takes that entry's length, and a recording with no lengths runs
  // at 60 frames a second.
  if (after == seconds_.begin()) return seconds_.empty() ? 1.0f / 60 : seconds_.front().second;
  return std::prev(after)->second;
}

// Events of skipped frames are passed over for good, and asking again for a frame already taken
// returns nothing.
std::vector<InputEvent> InputReplay::Events(long long frame) {
  while (next_ < events_.size() && events_[next_].frame < frame) ++next_;
  std::vector<InputEvent> out;
  for (; next_ < events_.size() && events_[next_].frame == frame; ++next_)
    out.push_back(events_[next_].event);
  return out;
}

void InputReplay::CheckContent() {
  auto noted = ContentVersions::Since(contentSeen_);
  contentSeen_ += noted.size();
  for (const ContentVersion& v : noted) {
    auto it = content_.find(v.name);
    // The insert stands last so that only a real mismatch marks the name as warned. Content the
    // recording does not mention is ignored.
    if (it == content_.end() || it->second.count(v.hash) || !warned_.insert(v.name).second)
      continue;
    Log::Warning("REPLAY: " + name_ + " was recorded on another version of \"" + v.name +
                 "\"; playing on");
  }
}

}  // namespace sd
