// Log sink switching and the capture used by tests.
#include "platform/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace sd {
namespace {

// A function-local static is built on first use, so logging works even from another file's static
// initialiser. It starts empty, which sends lines on to the file or stderr.
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}

// The open log file; lines may come from the embedded server's threads as well.
struct LogFile {
  std::mutex mutex;
  std::FILE* file = nullptr;
};

LogFile& File() {
  static LogFile file;
  return file;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
    default:
      return "";
  }
}

}  // namespace

void Log::Info(std::string_view text) {
  Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
  Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
  Write(LogLevel::Error, text);
}

// A set sink takes the line alone and gets the level separately, without the text prefix; neither
// the file nor stderr sees it.
void Log::Write(LogLevel level, std::string_view text) {
  if (auto& sink = CurrentSink()) {
    sink(level, text);
    return;
  }
  // A string_view need not end in a null, so printf gets the length as the int that "%.*s"
  // expects.
  const int size = static_cast<int>(text.size());
  {
    LogFile& log = File();
    // Held through print and flush, so CloseFile cannot close the handle in mid-write.
    std::lock_guard<std::mutex> lock(log.mutex);
    if (log.file) {
      std::fprintf(log.file, "%s%.*s\n", Prefix(level), size, text.data());
      std::fflush(log.file);
      // Errors fall through and reach stderr as well.
      if (level != LogLevel::Error) return;
    }
  }
  std::fprintf(stderr, "%s%.*s\n", Prefix(level), size, text.data());
}

bool Log::OpenFile(const std::string& path, std::string& error) {
  // Opened before the old file is closed, so a failure leaves the current destination in place.
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) {
    error = "cannot write the log file " + path + ": " + std::strerror(errno);
    return false;
  }
  LogFile& log = File();
  std::lock_guard<std::mutex> lock(log.mutex);
  if (log.file) std::fclose(log.file);
  log.file = file;
  return true;
}

void Log::CloseFile() {
  LogFile& log = File();
  std::lock_guard<std::mutex> lock(log.mutex);
  if (log.file) std::fclose(log.file);
  // Null sends later lines to stderr and makes a second CloseFile harmless.
  log.file = nullptr;
}

Log::Sink Log::SetSink(Sink sink) {
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

LogCapture::LogCapture() {
  // The sink holds this, so the capture must stay at one address; the text is copied because the
  // view may not outlive the call.
  previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
  });
}

// Nested captures must end in reverse order, or a sink of a dead capture is put back.
LogCapture::~LogCapture() {
  Log::SetSink(std::move(previous_));
}

bool LogCapture::Contains(std::string_view text) const {
  return IndexOf(text) >= 0;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (const auto& l : lines_)
    if (l.level == level && l.text == text) return true;
  return false;
}

// Matches whole lines without prefix: "jump" does not find "jump failed".
int LogCapture::IndexOf(std::string_view text) const {
  for (size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].text == text) return static_cast<int>(i);
  return -1;
}

size_t LogCapture::Count(std::string_view text) const {
  size_t n = 0;
  for (const auto& l : lines_) n += l.text == text ? 1 : 0;
  return n;
}

// Info "a" then Error "b" gives "a\nerror: b\n".
std::string LogCapture::Dump() const {
  std::string out;
  for (const auto& l : lines_) out += std::string(Prefix(l.level)) + l.text + "\n";
  return out;
}

}  // namespace sd
