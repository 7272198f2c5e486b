// Error lines quote what was read; a hostile file can hold a value of megabytes. These keep a line
// readable: every quoted part, and every text put in unquoted, at most about 200 characters.
#pragma once

#include <string>
#include <string_view>

namespace sd {

inline constexpr size_t kMaxQuotedChars = 200;

// The text, cut to most characters with "..." after it when it was longer.
std::string ClipText(std::string_view text, size_t most = kMaxQuotedChars);
// The line with every part between double quotes (and a last unclosed one) cut by ClipText.
std::string ClipQuoted(std::string_view line, size_t most = kMaxQuotedChars);

}  // namespace sd
