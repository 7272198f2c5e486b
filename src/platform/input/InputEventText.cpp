// Input events as recording lines.
#include "platform/input/InputEventText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/input/KeyNames.h"

namespace sd {

namespace {

// Turns input events into recording lines and recording lines back into events. Both directions
// look the kind up in one table, so a word is written and read from the same row. Format appends
// just the fields the kind uses, and Parse takes them off the line in the same order, stopping at
// the first bad one with a reason. No state is kept between calls, so a change to the fields of
// one direction must be matched in the other.
struct KindName {
  InputEventKind kind;
  const char* word;
};
// A kind without a row here would be written as a line with no word, which Parse cannot read.
// Changing a word makes existing recordings unreadable.
constexpr KindName kKinds[] = {
    {InputEventKind::KeyDown, "kd"},   {InputEventKind::KeyUp, "ku"},
    {InputEventKind::TouchDown, "td"}, {InputEventKind::TouchMove, "tm"},
    {InputEventKind::TouchUp, "tu"},   {InputEventKind::TouchCancel, "tc"},
    {InputEventKind::MouseMove, "mm"}, {InputEventKind::MouseDown, "md"},
    {InputEventKind::MouseUp, "mu"},
};

// Parse holds the reverse mapping. A source without a case of its own is written as k and comes
// back as the keyboard.
char SourceLetter(KeySource s) {
  switch (s) {
    case KeySource::GamepadButton:
      return 'b';
    case KeySource::GamepadStick:
      return 's';
    default:
      return 'k';
  }
}

bool IsKey(InputEventKind k) {
  return k == InputEventKind::KeyDown || k == InputEventKind::KeyUp;
}
bool IsTouch(InputEventKind k) {
  return k == InputEventKind::TouchDown || k == InputEventKind::TouchMove ||
         k == InputEventKind::TouchUp || k == InputEventKind::TouchCancel;
}

// Splits off the next word of rest.
std::string_view Word(std::string_view& rest) {
  // Leading spaces are skipped, so several spaces separate words as one does.
  size_t start = rest.find_first_not_of(' ');
  if (start == std::string_view::npos) {
    rest = {};
    return {};
  }
  size_t end = rest.find(' ', start);
  std::string_view word =
      rest.substr(start, end == std::string_view::npos ? rest.npos : end - start);
  // Only one space after the word is cut off. Two calls on "12 k left shift" leave "left shift",
  // with its inner space intact.
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  return word;
}

bool ToLong(std::string_view s, long long& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars stops quietly at the first character it cannot use, so "12x" would pass as 12
  // without the test that p reached the end.
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

bool ToFloat(std::string_view s, float& out) {
  // from_chars also accepts "inf" and "nan", which is why Parse tests positions with isfinite.
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

std::string InputEventText::Quoted(std::string_view text) {
  std::string out = "\"";
  // The byte is taken as unsigned so that the shift below gives a table index from 0 to 15. Byte
  // 0xe9 gives 14 and 9, written as \xe9.
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
      continue;
    }
    constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out + '"';
}

std::string InputEventText::Number(float value) {
  char text[32];
  auto [p, ec] = std::to_chars(text, text + sizeof text, value);
  // to_chars adds no terminating zero, so the string's end is taken from p.
  return ec == std::errc() ? std::string(text, p) : "0";
}

std::string InputEventText::Format(long long frame, const InputEvent& e) {
  std::string line;
  for (const KindName& k : kKinds)
    if (k.kind == e.kind) line = k.word;
  line += ' ' + std::to_string(frame);
  // The key goes last because its name may contain spaces.
  if (IsKey(e.kind)) return line + ' ' + SourceLetter(e.source) + ' ' + e.key;
  if (IsTouch(e.kind)) line += ' ' + std::to_string(e.finger);
  // A cancelled touch has no position on its line: "tc 40 2" is complete.
  if (e.kind == InputEventKind::TouchCancel) return line;
  if (e.kind == InputEventKind::MouseDown || e.kind == InputEventKind::MouseUp)
    line += ' ' + std::to_string(e.button);
  return line + ' ' + Number(e.position.x) + ' ' + Number(e.position.y);
}

// why must be empty on entry, since the key branch returns whether it still is. frame and e may
// already be changed when the result is false.
bool InputEventText::Parse(std::string_view kind, std::string_view rest, long long& frame,
                           InputEvent& e, std::string& why) {
  const KindName* found = nullptr;
  for (const KindName& k : kKinds)
    if (kind == k.word) found = &k;
  if (!found) {
    why = "unknown line \"" + std::string(kind) + "\"";
    return false;
  }
  e = InputEvent{};
  e.kind = found->kind;
  if (!ToLong(Word(rest), frame) || frame < 0) {
    why = "a frame number of 0 or more must follow \"" + std::string(kind) + "\"";
    return false;
  }
  if (IsKey(e.kind)) {
    std::string_view source = Word(rest);
    if (source != "k" && source != "b" && source != "s") {
      why = "the key source is k, b or s";
      return false;
    }
    e.source = source == "b"   ? KeySource::GamepadButton
               : source == "s" ? KeySource::GamepadStick
                               : KeySource::Keyboard;
    // All that is left of the line is the key name, so key events return here without the check
    // for leftover words.
    e.key = KeyNames::Normalize(rest);
    if (e.key.empty())
      why = "a key event needs a key name";
    else if (!KeyNames::IsKnown(e.key))
      why = Quoted(rest) + " is no key name";
    return why.empty();
  }
  long long n = 0;
  if (IsTouch(e.kind) || e.kind == InputEventKind::MouseDown || e.kind == InputEventKind::MouseUp) {
    if (!ToLong(Word(rest), n)) {
      why =
          IsTouch(e.kind) ? "a touch event needs a finger number" : "a mouse event needs a button";
      return false;
    }
    if (IsTouch(e.kind)) {
      e.finger = n;
    } else if (n < 0 || n > 2) {
      why = "the mouse button is 0, 1 or 2";
      return false;
    } else {
      e.button = static_cast<int>(n);
    }
  }
  // The tests run left to right: x is taken off the line before y, and both have been read before
  // isfinite looks at them.
  if (e.kind != InputEventKind::TouchCancel &&
      (!ToFloat(Word(rest), e.position.x) || !ToFloat(Word(rest), e.position.y) ||
       !std::isfinite(e.position.x) || !std::isfinite(e.position.y))) {
    why = "a position is two finite numbers";
    return false;
  }
  if (!Word(rest).empty()) {
    why = "more on the line than the event";
    return false;
  }
  return true;
}

}  // namespace sd
