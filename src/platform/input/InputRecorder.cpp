// Recording input to a file.
#include "platform/input/InputRecorder.h"

#include "platform/core/ContentVersions.h"
#include "platform/core/Log.h"
#include "platform/input/InputEventText.h"
#include "platform/input/KeyNames.h"

namespace sd {

// Writes a recording as text lines in the order things happen. Open writes the header and seed,
// Frame adds newly noted content, a changed frame length and the events, and Close adds the frame
// count. Until Open succeeds, Frame and Close do nothing.
bool InputRecorder::Open(const std::string& file, uint64_t seed, std::string& error) {
  out_.open(file, std::ios::binary | std::ios::trunc);
  if (!out_) {
    error = file + ": cannot be written";
    return false;
  }
  file_ = file;
  out_ << "skydasher-input 1\nseed " << seed << '\n';
  WriteContent();
  return true;
}

void InputRecorder::WriteContent() {
  auto noted = ContentVersions::Since(contentSeen_);
  // Moves past the entries just returned, so the next call asks for later ones only.
  contentSeen_ += noted.size();
  for (const ContentVersion& v : noted)
    if (contentWritten_.insert(v.hash + ' ' + v.name).second)
      out_ << "content " << v.hash << ' ' << v.name << '\n';
}

void InputRecorder::Frame(long long frame, float seconds, const std::vector<InputEvent>& events) {
  if (!out_.is_open()) return;
  WriteContent();
  // lastSeconds_ starts at -1, so the first frame's length is written. Lengths 0.02, 0.02, 0.03
  // give two lines.
  if (seconds != lastSeconds_) {
    out_ << "dt " << frame << ' ' << InputEventText::Number(seconds) << '\n';
    lastSeconds_ = seconds;
  }
  for (const InputEvent& e : events) {
    // A key no game code can ask for (a media key, say) would only make the replay unreadable.
    const bool key = e.kind == InputEventKind::KeyDown || e.kind == InputEventKind::KeyUp;
    if (key && !KeyNames::IsKnown(e.key)) continue;
    out_ << InputEventText::Format(frame, e) << '\n';
  }
}

void InputRecorder::Close(long long frames) {
  if (!out_.is_open()) return;
  WriteContent();
  out_ << "end " << frames << '\n';
  out_.close();
  // A failed write leaves the stream in a failed state, so one test after the final flush covers
  // earlier lines too.
  if (out_.fail()) Log::Error("INPUT: " + file_ + ": the recording could not be written");
}

}  // namespace sd
