// Private to the input module: the key names the game may ask for, and their normal form.
#pragma once

#include <string>
#include <string_view>

namespace sd {

class KeyNames {
 public:
  // Lower case, as stored.
  static std::string Normalize(std::string_view name);
  // Normalize, and log once per name that is no key at all (a typo in data or code).
  static std::string Checked(std::string_view name);
  static bool IsKnown(std::string_view normalized);
};

}  // namespace sd
