// HttpResponse: one answer as the service's handlers write it: status, headers and body. The
// connection adds the framing (length, keep-alive).
// Depends on: nothing.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace sdserver {

struct HttpResponse {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  void SetHeader(const std::string& name, const std::string& value) {
    headers.emplace_back(name, value);
  }
  void SetContent(std::string content, const std::string& contentType) {
    body = std::move(content);
    SetHeader("Content-Type", contentType);
  }
  // The first value of the header, or empty (tests, the fuzz harness).
  std::string Header(const std::string& name) const {
    for (const auto& [n, v] : headers)
      if (n == name) return v;
    return {};
  }
};

}  // namespace sdserver
