// Key names: SDL's key names in lower case, plus a check that catches misspelt names.
#include "platform/input/KeyNames.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "platform/core/Log.h"

namespace sd {

namespace {

// Holds the list of key names the input code recognises and brings names into the lower-case form
// the list uses. Normalize only converts, IsKnown only looks up, and Checked does both and logs a
// warning for a name it does not find. The list informs and does not filter: Checked returns
// unknown names too, so a key that is queued under an unlisted name can still be queried.
const std::set<std::string, std::less<>>& Known() {
  // Built on the first call and shared by later ones. The std::less<> comparison lets IsKnown
  // search with a string_view without making a string.
  static const std::set<std::string, std::less<>> names = [] {
    std::set<std::string, std::less<>> n = {"space",
                                            "return",
                                            "escape",
                                            "tab",
                                            "backspace",
                                            "left",
                                            "right",
                                            "up",
                                            "down",
                                            "left shift",
                                            "right shift",
                                            "left ctrl",
                                            "right ctrl",
                                            "left alt",
                                            "right alt",
                                            "left gui",
                                            "right gui",
                                            "delete",
                                            "insert",
                                            "home",
                                            "end",
                                            "pageup",
                                            "pagedown",
                                            "capslock",
                                            "menu",
                                            "pause",
                                            "printscreen",
                                            "scrolllock",
                                            "numlockclear",
                                            ",",
                                            ".",
                                            "/",
                                            ";",
                                            "'",
                                            "[",
                                            "]",
                                            "\\",
                                            "-",
                                            "=",
                                            "`",
                                            "keypad enter",
                                            "keypad +",
                                            "keypad -",
                                            "keypad *",
                                            "keypad /",
                                            "keypad ."};
    for (char c = 'a'; c <= 'z'; ++c) n.insert(std::string(1, c));
    // Each digit goes in twice, since the main row and the keypad are separate keys: "7" and
    // "keypad 7".
    for (char c = '0'; c <= '9'; ++c) {
      std::string keypad = "keypad ";
      keypad.push_back(c);
      n.insert(std::string(1, c));
      n.insert(keypad);
    }
    // Gives "f1" to "f24", both ends included.
    for (int i = 1; i <= 24; ++i) {
      std::string f = "f";
      f += std::to_string(i);
      n.insert(f);
    }
    return n;
  }();
  return names;
}

}  // namespace

// Changes letter case only: "Left Shift" becomes "left shift", while spaces at the ends stay and
// would make the name unknown.
std::string KeyNames::Normalize(std::string_view name) {
  std::string s(name);
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Expects a name that has been through Normalize; "Space" is not found, "space" is.
bool KeyNames::IsKnown(std::string_view normalized) {
  return Known().contains(normalized);
}

// The key queries call this on every lookup, so a misspelt name may arrive each frame, and the
// warning must not be repeated each time.
std::string KeyNames::Checked(std::string_view name) {
  std::string s = Normalize(name);
  if (IsKnown(s)) return s;
  static std::set<std::string, std::less<>> reported;
  // insert tells whether the name is new. Names are remembered in lower case, so "Sapce" and later
  // "sapce" give one warning.
  if (reported.insert(s).second) {
    std::string line = "INPUT: unknown key name \"";
    // The message shows the caller's own spelling, which is easier to search for than the
    // normalized one.
    line.append(name);
    line += '"';
    Log::Warning(line);
  }
  return s;
}

}  // namespace sd
