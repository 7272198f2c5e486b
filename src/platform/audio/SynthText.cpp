// Parsing of the synthesizer's block/entry text format.
#include "platform/audio/SynthText.h"

#include <charconv>

namespace sd::synth {
namespace {

// Works on the view without copying. Carriage returns count as blanks, so files with CRLF line
// ends read the same.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// A comment starts at a '#' that begins the line or follows a space, so that the sharp in a
// note name ("F#3") is not one.
std::string_view StripComment(std::string_view line) {
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t'))
      return line.substr(0, i);
  return line;
}

}  // namespace

std::string LineError(int line, const std::string& what) {
  return "line " + std::to_string(line) + ": " + what;
}

bool ParseBlocks(std::string_view text, std::vector<Block>* blocks, std::string& error) {
  blocks->clear();
  // Block 0 has no kind or name and takes the entries before the first header, so on success the
  // list is never empty. ParseScore relies on that.
  blocks->push_back(Block{});
  int lineNo = 0;
  while (!text.empty()) {
    size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    ++lineNo;
    line = StripComment(line);
    // Trimming after the comment is gone also removes the blanks in front of it, so a header
    // followed by a comment still ends in ']'.
    line = Trim(line);
    if (line.empty()) continue;
    if (line.front() == '[') {
      // A lone "[" fails here too, so the line has at least two characters when the brackets are
      // cut off below.
      if (line.back() != ']') {
        error = LineError(lineNo, "a block header must end with ']'");
        return false;
      }
      auto words = SplitWords(line.substr(1, line.size() - 2));
      if (words.empty() || words.size() > 2) {
        error = LineError(lineNo, "a block header is [kind name]");
        return false;
      }
      Block b;
      b.kind = words[0];
      b.name = words.size() > 1 ? words[1] : "";
      b.line = lineNo;
      blocks->push_back(std::move(b));
      continue;
    }
    // The first '=' splits the line and later ones stay in the value. An empty value passes; an
    // empty key does not.
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      error = LineError(lineNo, "expected key = value, got \"" + std::string(line) + "\"");
      return false;
    }
    Entry e;
    e.key = std::string(Trim(line.substr(0, eq)));
    e.value = std::string(Trim(line.substr(eq + 1)));
    e.line = lineNo;
    if (e.key.empty()) {
      error = LineError(lineNo, "missing key before '='");
      return false;
    }
    // Repeated keys stay separate entries in file order, which lets a pattern have several notes
    // lines.
    blocks->back().entries.push_back(std::move(e));
  }
  return true;
}

bool ParseNumber(const std::string& text, double* out) {
  if (text.empty()) return false;
  // from_chars: the same reading whatever the process locale is.
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be used up, so "12ms" is refused. On failure *out keeps its old value.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  *out = v;
  return true;
}

std::vector<std::string> SplitWords(std::string_view text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    size_t j = i;
    while (j < text.size() && text[j] != ' ' && text[j] != '\t') ++j;
    // Blanks at the end of the text leave j equal to i, and this test keeps them from adding an
    // empty word.
    if (j > i) words.emplace_back(text.substr(i, j - i));
    i = j;
  }
  return words;
}

}  // namespace sd::synth
