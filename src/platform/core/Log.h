// The engine's debug log: one plain text line per message at three levels.
// Lines go to stderr until a log file is opened (the app opens one in its data folder); from then
// on every line goes to the file and only errors still reach the console. Tests capture the lines
// to assert on them as they stand.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sd {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Replaces where lines go; an empty sink restores the file or stderr. Returns the previous sink.
  static Sink SetSink(Sink sink);

  // Sends every later line to this file (created or emptied), and only errors to stderr. False
  // with the reason in error when it cannot be written: lines then stay on stderr.
  static bool OpenFile(const std::string& path, std::string& error);
  // Back to every line on stderr (closes the file).
  static void CloseFile();
};

// Collects every line written while it lives (and still forwards nothing to stderr).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  // Index of the first line equal to text, or -1.
  int IndexOf(std::string_view text) const;
  size_t Count(std::string_view text) const;
  void Clear() { lines_.clear(); }
  std::string Dump() const;

 private:
  std::vector<LogLine> lines_;
  Log::Sink previous_;
};

}  // namespace sd
