// Validation: the service's checks of user-supplied texts (e-mail, display name, statistic name).
// Depends on: nothing. Each check returns an empty string when the value passes, otherwise the
// sentence that goes back to the caller as ErrorMessage.
#pragma once

#include <string>

namespace sdserver {

constexpr std::size_t kMaxEmailLength = 254;
constexpr std::size_t kMinPasswordLength = 6;      // characters (code points)
constexpr std::size_t kMaxPasswordLength = 128;    // characters (code points)
constexpr std::size_t kMaxDisplayNameLength = 25;  // characters (code points)
constexpr std::size_t kMaxStatisticNameLength = 64;

// Conservative address syntax: local part of letters, digits and . _ % + - (no quotes, no
// spaces, no dot at either end or twice in a row), one '@', a domain of at least two labels.
std::string CheckEmail(const std::string& email);
// Lower-cased copy: addresses are unique regardless of case.
std::string NormalizeEmail(const std::string& email);
std::string CheckPassword(const std::string& password);
// Valid UTF-8, 1..25 code points, no control characters, no text-direction controls, at least
// one character that is not a space, a zero-width character or a filler. Any other printable
// character (quotes included) is kept verbatim: names are data, never SQL or HTML.
std::string CheckDisplayName(const std::string& name);
// Letters, digits and _ . - only, 1..64 characters.
std::string CheckStatisticName(const std::string& name);
// The code points of text; false when it is not valid UTF-8.
bool DecodeUtf8(const std::string& text, std::u32string* out);
// Number of code points, or -1 when text is not valid UTF-8.
long Utf8Length(const std::string& text);

}  // namespace sdserver
