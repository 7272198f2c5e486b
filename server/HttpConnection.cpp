// HttpConnection: see HttpConnection.h.
#include "server/HttpConnection.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <chrono>

namespace sdserver {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace {

// Runs a connection as a loop of asynchronous steps: wait, read the header, read the body,
// dispatch, write, and wait again while the connection is kept alive. Each pending step holds a
// shared_ptr to the connection, so the object lives until nothing is outstanding and its
// destructor then signs it off from the shared state. A refused request skips the handler and ends
// through Linger, other endings go through Shutdown. The flags have no lock, so they may be
// touched only on the stream's executor.
constexpr std::size_t kReadChunk = 4096;
// Buffered input: a request's head and body, plus what a pipelining client sent beyond them.
constexpr std::size_t kMaxBuffered = 64 * 1024;
constexpr double kLingerSeconds = 1;
constexpr char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";

std::chrono::steady_clock::duration Seconds(double s) {
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(s));
}

}  // namespace

// reader_ takes its limits from the member state_, since the parameter has been moved from by
// then; state_ must therefore stay declared before reader_.
HttpConnection::HttpConnection(asio::ip::tcp::socket socket, std::shared_ptr<HttpServerState> state,
                               std::string address, std::string network)
    : stream_(std::move(socket)),
      buffer_(kMaxBuffered),
      state_(std::move(state)),
      reader_(state_->limits),
      address_(std::move(address)),
      network_(std::move(network)) {}

HttpConnection::~HttpConnection() {
  state_->Leave(this, network_);
}

// The connection must already be owned by a shared_ptr, which is why this is not done in the
// constructor: shared_from_this would throw there.
void HttpConnection::Start() {
  state_->Track(this, weak_from_this());
  asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->WaitForRequest(); });
}

// Posting keeps both flags on the executor. Cancelling makes a pending read fail, which leads to
// Shutdown; a busy connection is left alone, and Write or WaitForRequest sees closing_ later.
void HttpConnection::Close() {
  asio::post(stream_.get_executor(), [self = shared_from_this()] {
    self->closing_ = true;
    if (!self->busy_) self->stream_.cancel();
  });
}

void HttpConnection::WaitForRequest() {
  if (closing_) return Shutdown();
  if (buffer_.size() > 0) return ReadHeader();  // the next of a pipelined batch
  // Idle until the first byte; the request's own deadline starts with it.
  stream_.expires_after(Seconds(state_->limits.idleSeconds));
  stream_.async_read_some(buffer_.prepare(kReadChunk),
                          [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                            if (ec) return self->Shutdown();
                            self->buffer_.commit(n);
                            self->ReadHeader();
                          });
}

void HttpConnection::ReadHeader() {
  auto& parser = reader_.Begin();
  // ReadBody does not renew this deadline, so it covers header and body together: with the default
  // 10 seconds, a header that took 7 leaves 3 for the body.
  stream_.expires_after(Seconds(state_->limits.requestSeconds));
  http::async_read_header(
      stream_, buffer_, parser,
      [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnHeader(ec); });
}

void HttpConnection::OnHeader(beast::error_code ec) {
  if (ec) return OnReadError(ec);
  if (const int status = reader_.CheckHead()) return Refuse(status);
  if (reader_.WantsContinue()) {
    // The length leaves out the literal's terminating zero, which would otherwise be sent as the
    // first byte of the final answer.
    asio::async_write(stream_, asio::buffer(kContinue, sizeof kContinue - 1),
                      [self = shared_from_this()](beast::error_code wec, std::size_t) {
                        if (wec) return self->Shutdown();
                        self->ReadBody();
                      });
    return;
  }
  ReadBody();
}

void HttpConnection::ReadBody() {
  // A request without a body is complete once its header is parsed.
  if (reader_.parser().is_done()) return Dispatch();
  http::async_read(stream_, buffer_, reader_.parser(),
                   [self = shared_from_this()](beast::error_code ec, std::size_t) {
                     if (ec) return self->OnReadError(ec);
                     self->Dispatch();
                   });
}

void HttpConnection::OnReadError(beast::error_code ec) {
  if (const int status = HttpRequestReader::RefusalFor(ec)) return Refuse(status);
  Shutdown();  // the deadline passed, the peer left, or Close() was asked
}

void HttpConnection::Dispatch() {
  HttpRequest request = reader_.Take(address_);
  // Kept in a member because request is moved into the handler before the answer exists.
  keepAlive_ = request.keepAlive;
  busy_ = true;
  stream_.expires_never();  // the handler may take its time; the client only waits
  auto self = shared_from_this();
  // The callback's copy of self keeps the connection alive while the handler works, and lets it
  // answer from another thread.
  state_->handler(std::move(request), [self](HttpResponse&& answer) {
    // Inline when answered at once on the connection's own thread, else queued to it.
    asio::dispatch(self->stream_.get_executor(), [self, answer = std::move(answer)]() mutable {
      self->Write(std::move(answer), !self->keepAlive_);
    });
  });
}

void HttpConnection::Refuse(int status) {
  // Marked busy so that a Close() arriving now lets the refusal go out first.
  busy_ = true;
  refused_ = true;
  Write(state_->errorAnswer(status), true);
}

void HttpConnection::Write(HttpResponse&& answer, bool close) {
  // async_write only refers to the message, so a member holds it until the completion handler
  // resets it.
  response_ = std::make_shared<Response>();
  response_->version(11);
  response_->result(static_cast<unsigned>(answer.status));
  for (const auto& [name, value] : answer.headers) response_->insert(name, value);
  response_->body() = std::move(answer.body);
  response_->keep_alive(!close && !closing_);
  // Derives Content-Length from the body, so it has to follow the body's assignment.
  response_->prepare_payload();
  stream_.expires_after(Seconds(state_->limits.writeSeconds));
  http::async_write(stream_, *response_,
                    [self = shared_from_this()](beast::error_code ec, std::size_t) {
                      self->busy_ = false;
                      // Read before reset() frees the response that holds the flag.
                      const bool keep = !ec && self->response_->keep_alive();
                      self->response_.reset();
                      if (!keep && self->refused_ && !ec) return self->Linger();
                      if (!keep) return self->Shutdown();
                      self->WaitForRequest();
                    });
}

// After refusing a request the client may still be sending it: read and drop that for a moment,
// so closing does not reset the connection before the client has read the answer.
void HttpConnection::Linger() {
  beast::error_code ec;
  stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ec);
  buffer_.clear();
  // Each chunk received starts a new second; the loop ends when a read fails, through this timeout
  // or because the client closed.
  stream_.expires_after(Seconds(kLingerSeconds));
  stream_.async_read_some(buffer_.prepare(kReadChunk),
                          [self = shared_from_this()](beast::error_code rec, std::size_t) {
                            self->buffer_.clear();
                            if (rec) return self->stream_.close();
                            self->Linger();
                          });
}

// Errors from the send shutdown are ignored, as the peer may already be gone; close() follows
// either way.
void HttpConnection::Shutdown() {
  beast::error_code ec;
  stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ec);
  stream_.close();
}

}  // namespace sdserver
