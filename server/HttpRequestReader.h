// HttpRequestReader: reads one request at a time with Beast's parser under the HttpLimits and
// turns it into an HttpRequest. The connection drives it from its socket; the request fuzz
// harness drives it from bytes in memory, so both go through the same checks.
// Depends on: Boost.Beast, HttpLimits, HttpRequest.
#pragma once

#include <boost/beast/core/error.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <optional>
#include <string>

#include "server/HttpLimits.h"
#include "server/HttpRequest.h"

namespace sdserver {

class HttpRequestReader {
 public:
  using Parser = boost::beast::http::request_parser<boost::beast::http::string_body>;

  explicit HttpRequestReader(const HttpLimits& limits) : limits_(limits) {}

  // A fresh parser for the next request.
  Parser& Begin();
  Parser& parser() { return *parser_; }
  // Once the head is read: 0 if the request may go on, else the status to refuse it with.
  int CheckHead() const;
  // Whether the client waits for "100 Continue" before it sends the body.
  bool WantsContinue() const;
  // The finished request as the handlers see it; the parser is spent.
  HttpRequest Take(const std::string& remoteAddress);
  // The status to refuse a request whose reading failed with ec, or 0 when the connection should
  // simply end (deadline passed, peer gone, cancelled).
  static int RefusalFor(const boost::beast::error_code& ec);

 private:
  HttpLimits limits_;
  std::optional<Parser> parser_;
};

}  // namespace sdserver
