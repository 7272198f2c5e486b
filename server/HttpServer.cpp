// HttpServer: see HttpServer.h.
#include "server/HttpServer.h"

#include <boost/asio/ip/address.hpp>
#include <boost/asio/post.hpp>
#include <chrono>
#include <future>

#include "server/HttpConnection.h"
#include "server/RateLimiter.h"

namespace sdserver {

namespace asio = boost::asio;
using asio::ip::tcp;

namespace {
// After a failed accept (for example out of file descriptors), wait this long before the next.
constexpr auto kAcceptRetry = std::chrono::milliseconds(50);
}  // namespace

namespace {
// Accepts TCP connections on the first event loop and deals them in turn to all loops, each run by
// one thread. Listen opens the socket, queues the first accept and then starts the threads; each
// successful accept passes its socket to OnAccept and queues the next. Stop reverses this: it
// closes the acceptor, gives connections time to leave, then ends the loops and joins.
std::vector<std::unique_ptr<asio::io_context>> MakeLoops(int threads) {
  std::vector<std::unique_ptr<asio::io_context>> loops;
  // Zero or a negative count still makes one loop, as the acceptor and timer are built on
  // loops_[0].
  for (int i = 0; i < std::max(1, threads); ++i) {
    loops.push_back(std::make_unique<asio::io_context>(1));  // one thread each: no locking
  }
  return loops;
}
}  // namespace

HttpServer::HttpServer(HttpLimits limits, HttpHandler handler, HttpErrorAnswer errorAnswer,
                       int threads)
    : state_(std::make_shared<HttpServerState>()),
      loops_(MakeLoops(threads)),
      acceptor_(*loops_[0]),
      retryTimer_(*loops_[0]) {
  // Set before Listen starts a thread, so the loops can read these fields without a lock.
  state_->limits = limits;
  state_->handler = std::move(handler);
  state_->errorAnswer = std::move(errorAnswer);
}

HttpServer::~HttpServer() {
  Stop();
}

int HttpServer::Listen(const std::string& address, int port, std::string* error) {
  boost::system::error_code ec;
  const auto ip = asio::ip::make_address(address, ec);
  if (ec) {
    *error = "'" + address + "' is not an IP address";
    return -1;
  }
  const tcp::endpoint endpoint(ip, static_cast<unsigned short>(port));
  acceptor_.open(endpoint.protocol(), ec);
  // Each step runs only if the ones before it succeeded, so ec keeps the first failure for the
  // message.
  if (!ec) acceptor_.set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) acceptor_.bind(endpoint, ec);
  if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    *error = "cannot listen on " + address + ":" + std::to_string(port) + ": " + ec.message();
    return -1;
  }
  const int bound = acceptor_.local_endpoint().port();
  // Queued before the threads start; from then on nextLoop_ is touched only by handlers on the
  // first loop.
  Accept();
  running_ = true;
  for (auto& loop : loops_) {
    // Without the guard, run() would return at once on a loop that has no connection yet, and its
    // thread would be gone when one is dealt to it.
    work_.push_back(asio::make_work_guard(*loop));
    threads_.emplace_back([l = loop.get()] { l->run(); });
  }
  return bound;
}

void HttpServer::Accept() {
  // With three loops, successive accepts use 0, 1, 2, 0. The new socket belongs to the chosen
  // loop, while the handler runs on the acceptor's.
  asio::io_context& loop = *loops_[nextLoop_++ % loops_.size()];
  acceptor_.async_accept(loop, [this](boost::system::error_code ec, tcp::socket socket) {
    if (!acceptor_.is_open()) return;
    if (!ec) {
      OnAccept(std::move(socket));
      return Accept();
    }
    retryTimer_.expires_after(kAcceptRetry);
    // Cancelling the timer also calls this handler, so it checks that the acceptor is still open.
    retryTimer_.async_wait([this](boost::system::error_code) {
      if (acceptor_.is_open()) Accept();
    });
  });
}

void HttpServer::OnAccept(tcp::socket socket) {
  boost::system::error_code ec;
  const auto peer = socket.remote_endpoint(ec);
  // The peer may be gone already; it has not been counted yet, so there is nothing to undo.
  if (ec) return;
  const std::string address = peer.address().to_string();
  const std::string network = ClientNetwork(address);
  if (!state_->Admit(network)) return;         // the socket closes as it goes out of scope
  socket.set_option(tcp::no_delay(true), ec);  // small answers must not wait for delayed ACKs
  std::make_shared<HttpConnection>(std::move(socket), state_, address, network)->Start();
}

void HttpServer::Stop() {
  if (!running_) return;
  running_ = false;
  std::promise<void> closed;
  // The acceptor and timer are not thread-safe, so they are closed on their own loop. The wait
  // below keeps the captured promise alive, and would never end if Stop were called from that
  // loop's thread.
  asio::post(acceptor_.get_executor(), [this, &closed] {
    boost::system::error_code ec;
    acceptor_.close(ec);
    retryTimer_.cancel();
    closed.set_value();
  });
  closed.get_future().wait();
  // The loops must still be running here, or answers in progress could not go out.
  state_->CloseAll(state_->limits.writeSeconds);
  work_.clear();
  for (auto& loop : loops_) loop->stop();
  for (std::thread& t : threads_) t.join();
  threads_.clear();
}

}  // namespace sdserver
