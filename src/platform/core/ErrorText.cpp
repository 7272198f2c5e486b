// Error line clipping.
#include "platform/core/ErrorText.h"

namespace sd {

std::string ClipText(std::string_view text, size_t most) {
  if (text.size() <= most) return std::string(text);
  // Never cut inside a UTF-8 sequence: step back to the start of the character.
  size_t cut = most;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "...";
}

std::string ClipQuoted(std::string_view line, size_t most) {
  std::string out;
  size_t pos = 0;
  while (pos < line.size()) {
    size_t open = line.find('"', pos);
    if (open == std::string_view::npos) {
      out += line.substr(pos);
      break;
    }
    out += line.substr(pos, open + 1 - pos);
    size_t close = line.find('"', open + 1);
    size_t end = close == std::string_view::npos ? line.size() : close;
    out += ClipText(line.substr(open + 1, end - open - 1), most);
    if (close == std::string_view::npos) break;
    out += '"';
    pos = close + 1;
  }
  return out;
}

}  // namespace sd
