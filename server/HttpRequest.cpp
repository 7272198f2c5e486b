// HttpRequest: see HttpRequest.h.
#include "server/HttpRequest.h"

#include <cctype>

namespace sdserver {

namespace {

// Splits a request target into its path and a map of decoded query fields, and looks up fields by
// name. SetTarget cuts at the first question mark and passes the rest to ParseFormText, which
// separates the pairs before Decode resolves their escapes, so an escaped ampersand stays inside
// its value. Header lowers the name it is asked for, so headers must hold lower-case keys; Query
// matches names exactly.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Decode(const std::string& text, std::size_t begin, std::size_t end) {
  std::string out;
  out.reserve(end - begin);
  for (std::size_t i = begin; i < end; ++i) {
    const char c = text[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (c == '%' && i + 2 < end && HexValue(text[i + 1]) >= 0 &&
               HexValue(text[i + 2]) >= 0) {
      // For %41 this gives 4 * 16 + 1 = 65, the letter A; an incomplete or non-hex escape is
      // copied unchanged below.
      out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::map<std::string, std::string> ParseFormText(const std::string& text) {
  std::map<std::string, std::string> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('&', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) {
      // The search may run past this pair, hence the comparison with end: in a&b=1 the first pair
      // gets the name a and an empty value.
      const std::size_t eq = text.find('=', start);
      const std::size_t nameEnd = eq < end ? eq : end;
      const std::size_t valueStart = eq < end ? eq + 1 : end;
      // emplace keeps the first of repeated names, so x=1&x=2 yields 1.
      out.emplace(Decode(text, start, nameEnd), Decode(text, valueStart, end));
    }
    start = end + 1;
  }
  return out;
}

std::string HttpRequest::Header(const std::string& name) const {
  auto it = headers.find(Lower(name));
  return it == headers.end() ? std::string() : it->second;
}

std::string HttpRequest::Query(const std::string& name) const {
  auto it = query.find(name);
  return it == query.end() ? std::string() : it->second;
}

void HttpRequest::SetTarget(const std::string& target) {
  const std::size_t q = target.find('?');
  path = target.substr(0, q);
  query = q == std::string::npos ? std::map<std::string, std::string>{}
                                 : ParseFormText(target.substr(q + 1));
}

}  // namespace sdserver
