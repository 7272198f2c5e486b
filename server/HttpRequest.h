// HttpRequest: one request as the service's handlers see it, apart from the wire: method, path,
// query and form fields, headers (looked up without regard to case), body and the client's
// address. Filled in by HttpConnection; tests and the fuzz harness build them by hand.
// Depends on: nothing.
#pragma once

#include <map>
#include <string>

namespace sdserver {

// Decodes "a=1&b=x%20y" (application/x-www-form-urlencoded, '+' as a space); the first of
// repeated names is kept.
std::map<std::string, std::string> ParseFormText(const std::string& text);

struct HttpRequest {
  std::string method;  // "GET", "POST", ...
  std::string path;    // the target before any '?', not decoded
  std::map<std::string, std::string> query;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
  std::string remoteAddress;  // the peer's IP address as text
  bool keepAlive = true;      // the client keeps the connection open after the answer

  // The header's value, or empty when absent.
  std::string Header(const std::string& name) const;
  // The query field's value, or empty when absent.
  std::string Query(const std::string& name) const;
  // Splits target into path and query.
  void SetTarget(const std::string& target);
};

}  // namespace sdserver
