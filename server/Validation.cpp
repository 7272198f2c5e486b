// Validation: see Validation.h.
#include "server/Validation.h"

#include <cctype>

namespace sdserver {

namespace {
bool IsAsciiAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
}  // namespace

long Utf8Length(const std::string& text) {
  long count = 0;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t len = 0;
    unsigned long cp = 0;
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
      return -1;
    if (i + len > text.size()) return -1;
    for (std::size_t k = 1; k < len; ++k) {
      const unsigned char cc = static_cast<unsigned char>(text[i + k]);
      if ((cc & 0xC0) != 0x80) return -1;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
        (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
      return -1;
    }
    i += len;
    ++count;
  }
  return count;
}

std::string CheckEmail(const std::string& email) {
  if (email.empty()) return "The e-mail address is empty.";
  if (email.size() > kMaxEmailLength) return "The e-mail address is too long.";
  const auto at = email.find('@');
  if (at == std::string::npos || email.find('@', at + 1) != std::string::npos) {
    return "The e-mail address is not valid.";
  }
  const std::string local = email.substr(0, at);
  const std::string domain = email.substr(at + 1);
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
  if (labels < 2) return "The e-mail address is not valid.";
  return {};
}

std::string NormalizeEmail(const std::string& email) {
  std::string out = email;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string CheckPassword(const std::string& password) {
  const long n = Utf8Length(password);
  if (n < 0) return "The password is not valid text.";
  if (static_cast<std::size_t>(n) < kMinPasswordLength) {
    return "The password must have at least 6 characters.";
  }
  if (static_cast<std::size_t>(n) > kMaxPasswordLength) {
    return "The password must have at most 128 characters.";
  }
  return {};
}

std::string CheckDisplayName(const std::string& name) {
  const long n = Utf8Length(name);
  if (n < 0) return "The display name is not valid text.";
  if (n == 0) return "The display name is empty.";
  if (static_cast<std::size_t>(n) > kMaxDisplayNameLength) {
    return "The display name must have at most 25 characters.";
  }
  bool anyVisible = false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || c == 0x7F) return "The display name contains a control character.";
    // C1 controls U+0080..U+009F are encoded as C2 80..C2 9F.
    if (c == 0xC2 && i + 1 < name.size()) {
      const unsigned char d = static_cast<unsigned char>(name[i + 1]);
      if (d >= 0x80 && d <= 0x9F) return "The display name contains a control character.";
    }
    if (c != ' ') anyVisible = true;
  }
  if (!anyVisible) return "The display name is only spaces.";
  return {};
}

std::string CheckStatisticName(const std::string& name) {
  if (name.empty()) return "The statistic name is empty.";
  if (name.size() > kMaxStatisticNameLength) return "The statistic name is too long.";
  for (char c : name) {
    if (!IsAsciiAlnum(c) && c != '_' && c != '.' && c != '-') {
      return "The statistic name may hold only letters, digits, '_', '.' and '-'.";
    }
  }
  return {};
}

}  // namespace sdserver
