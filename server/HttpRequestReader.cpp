// HttpRequestReader: see HttpRequestReader.h.
#include "server/HttpRequestReader.h"

#include <boost/beast/core/string.hpp>
#include <cctype>
#include <iterator>

namespace sdserver {

namespace beast = boost::beast;
namespace http = beast::http;

namespace {
// Runs one request through a Beast parser and turns the result into an HttpRequest. Begin makes a
// parser with its byte bounds set; once the head is parsed, CheckHead and WantsContinue inspect
// it, and Take moves the finished message out. The parser is dereferenced unchecked, so Begin must
// come before these calls and again after Take.
std::string Lower(beast::string_view s) {
  std::string out(s.data(), s.size());
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

HttpRequestReader::Parser& HttpRequestReader::Begin() {
  parser_.emplace();
  parser_->header_limit(static_cast<std::uint32_t>(limits_.maxHeaderBytes));
  parser_->body_limit(limits_.maxBodyBytes);
  return *parser_;
}

int HttpRequestReader::CheckHead() const {
  const auto& req = parser_->get();
  // The parser's header limit counts bytes; this one counts field lines, so many tiny headers are
  // refused too.
  if (std::distance(req.begin(), req.end()) > limits_.maxHeaderLines) return 431;
  if (req.target().size() > limits_.maxTargetBytes) return 414;
  return 0;
}

bool HttpRequestReader::WantsContinue() const {
  return beast::iequals(parser_->get()[http::field::expect], "100-continue") && !parser_->is_done();
}

HttpRequest HttpRequestReader::Take(const std::string& remoteAddress) {
  auto message = parser_->release();
  parser_.reset();
  HttpRequest request;
  request.method = std::string(message.method_string());
  request.SetTarget(std::string(message.target()));
  for (const auto& field : message) {
    // Names equal after lowering share one key, and emplace keeps the first value.
    request.headers.emplace(Lower(field.name_string()), std::string(field.value()));
  }
  request.keepAlive = message.keep_alive();
  request.body = std::move(message.body());
  request.remoteAddress = remoteAddress;
  return request;
}

int HttpRequestReader::RefusalFor(const beast::error_code& ec) {
  if (ec == http::error::header_limit || ec == http::error::buffer_overflow) return 431;
  if (ec == http::error::body_limit) return 413;
  // Any http::error code would do here: it only fetches the category its codes share.
  const bool parseError = ec.category() == make_error_code(http::error::bad_method).category();
  // These two share the category but mean that the peer closed, so they give 0.
  if (parseError && ec != http::error::end_of_stream && ec != http::error::partial_message) {
    return 400;
  }
  return 0;
}

}  // namespace sdserver
