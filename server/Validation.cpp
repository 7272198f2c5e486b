// Validation: see Validation.h.
#include "server/Validation.h"

#include <cctype>

namespace sdserver {

namespace {
// Checks text against the rules for each kind of field and returns a message for the first rule
// broken, or an empty string if it passes. Passwords and display names go through the strict UTF-8
// decoder, so their bounds count code points; e-mail addresses and statistic names allow only
// ASCII, so theirs count bytes. The functions keep no state between calls.
bool IsAsciiAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Embeddings, overrides, isolates and marks that reorder the text shown around a name.
bool IsBidiControl(char32_t c) {
  return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E ||
         c == 0x200F || c == 0x061C;
}

// Characters that draw nothing: spaces of every width, zero-width characters, fillers.
bool IsBlank(char32_t c) {
  // Blank characters are not refused by CheckDisplayName; they just do not count as visible.
  switch (c) {
    case 0x20:
    case 0xA0:
    case 0xAD:
    case 0x034F:
    case 0x115F:
    case 0x1160:
    case 0x1680:
    case 0x180E:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0x3164:
    case 0xFEFF:
    case 0xFFA0:
      return true;
    default:
      return (c >= 0x2000 && c <= 0x200D) || (c >= 0x2060 && c <= 0x2064) ||
             (c >= 0xFE00 && c <= 0xFE0F);
  }
}
}  // namespace

bool DecodeUtf8(const std::string& text, std::u32string* out) {
  // An empty text succeeds with no points. After a failure, out may hold the points decoded before
  // the bad byte, so it is of use only when the result is true.
  out->clear();
  for (std::size_t i = 0; i < text.size();) {
    // Where char is signed, bytes from 0x80 up would be negative and pass the test for ASCII
    // below.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t len = 0;
    char32_t cp = 0;
    // The lead byte gives the length and the top bits of the value. For C3 A9, len is 2 and cp
    // starts at 3; the second byte adds 0x29, making 0xE9.
    if (c < 0x80) {
      len = 1;
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else
      return false;
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (i + len > text.size()) return false;
    for (std::size_t k = 1; k < len; ++k) {
      const unsigned char cc = static_cast<unsigned char>(text[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
        (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
      // The bytes C0 AF, for example, give 0x2F in two bytes; accepting them would allow two
      // spellings of one character.
      return false;
    }
    out->push_back(cp);
    i += len;
  }
  return true;
}

long Utf8Length(const std::string& text) {
  std::u32string points;
  // Invalid text gives -1, which keeps it apart from empty text with length 0.
  return DecodeUtf8(text, &points) ? static_cast<long>(points.size()) : -1;
}

std::string CheckEmail(const std::string& email) {
  if (email.empty()) return "The e-mail address is empty.";
  if (email.size() > kMaxEmailLength) return "The e-mail address is too long.";
  const auto at = email.find('@');
  // Exactly one '@' is allowed, so the split below is unambiguous.
  if (at == std::string::npos || email.find('@', at + 1) != std::string::npos) {
    return "The e-mail address is not valid.";
  }
  const std::string local = email.substr(0, at);
  const std::string domain = email.substr(at + 1);
  // The empty test comes first because front() and back() need at least one character.
  if (local.empty() || local.size() > 64 || local.front() == '.' || local.back() == '.' ||
      local.find("..") != std::string::npos) {
    return "The e-mail address is not valid.";
  }
  for (char c : local) {
    if (!IsAsciiAlnum(c) && c != '.' && c != '_' && c != '%' && c != '+' && c != '-') {
      return "The e-mail address is not valid.";
    }
  }
  if (domain.empty() || domain.size() > 253) return "The e-mail address is not valid.";
  std::size_t labels = 0;
  std::size_t start = 0;
  // The <= matters for a trailing dot: in "a.com." start reaches 6, the size, and the empty last
  // label is refused. For "a.com" start goes 0, 2, 6 and the loop ends past the size of 5.
  while (start <= domain.size()) {
    auto end = domain.find('.', start);
    if (end == std::string::npos) end = domain.size();
    const std::string label = domain.substr(start, end - start);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') {
      return "The e-mail address is not valid.";
    }
    for (char c : label) {
      if (!IsAsciiAlnum(c) && c != '-') return "The e-mail address is not valid.";
    }
    ++labels;
    start = end + 1;
  }
  // A single label such as "localhost" is refused; at least one dot is needed.
  if (labels < 2) return "The e-mail address is not valid.";
  return {};
}

std::string NormalizeEmail(const std::string& email) {
  std::string out = email;
  // Lowers the local part as well as the domain, so addresses that differ only in case become one.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string CheckPassword(const std::string& password) {
  const long n = Utf8Length(password);
  // Must come before the casts below: -1 as an unsigned size would be reported as too long.
  if (n < 0) return "The password is not valid text.";
  if (static_cast<std::size_t>(n) < kMinPasswordLength) {
    // The limits are written out in these messages, so changing a length constant means changing
    // its text too.
    return "The password must have at least 6 characters.";
  }
  if (static_cast<std::size_t>(n) > kMaxPasswordLength) {
    return "The password must have at most 128 characters.";
  }
  return {};
}

std::string CheckDisplayName(const std::string& name) {
  std::u32string points;
  if (!DecodeUtf8(name, &points)) return "The display name is not valid text.";
  if (points.empty()) return "The display name is empty.";
  if (points.size() > kMaxDisplayNameLength) {
    return "The display name must have at most 25 characters.";
  }
  bool anyVisible = false;
  for (char32_t c : points) {
    // Covers tab, newline and DEL as well as the control codes from 0x80 to 0x9F.
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
      return "The display name contains a control character.";
    }
    if (IsBidiControl(c)) return "The display name contains a text-direction control.";
    // One visible character is enough, so "A B" passes while a name of spaces alone does not.
    if (!IsBlank(c)) anyVisible = true;
  }
  if (!anyVisible) return "The display name has no visible character.";
  return {};
}

std::string CheckStatisticName(const std::string& name) {
  if (name.empty()) return "The statistic name is empty.";
  if (name.size() > kMaxStatisticNameLength) return "The statistic name is too long.";
  for (char c : name) {
    // Bytes of a multi-byte character fail this test, so in an accepted name the length in bytes
    // is also the number of characters.
    if (!IsAsciiAlnum(c) && c != '_' && c != '.' && c != '-') {
      return "The statistic name may hold only letters, digits, '_', '.' and '-'.";
    }
  }
  return {};
}

}  // namespace sdserver
