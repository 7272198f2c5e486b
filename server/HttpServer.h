// HttpServer: the service's HTTP/1.1 listener, event-driven on Asio (Boost.Beast parses): a few
// threads serve every open connection, so slow or idle clients hold no thread. Each thread runs
// an event loop of its own and new connections are dealt to them in turn, so the threads share
// no lock on the way. Each client
// network has a bound on open connections; each request a total deadline and size bounds
// (HttpLimits). Requests go to one handler, which answers at once or later from another thread.
// Depends on: Boost.Asio/Beast, HttpConnection, HttpServerState.
#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/HttpServerState.h"

namespace sdserver {

class HttpServer {
 public:
  // threads: event loops serving connections (at least 1).
  HttpServer(HttpLimits limits, HttpHandler handler, HttpErrorAnswer errorAnswer, int threads);
  ~HttpServer();  // Stop()
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds address:port (port 0: any free one) and starts serving. Returns the bound port, or -1
  // with *error set.
  int Listen(const std::string& address, int port, std::string* error);
  // Stops accepting, lets answers in progress go out (up to the write deadline), closes every
  // connection and joins the threads.
  void Stop();
  bool IsRunning() const { return running_; }

 private:
  void Accept();
  void OnAccept(boost::asio::ip::tcp::socket socket);

  std::shared_ptr<HttpServerState> state_;
  std::vector<std::unique_ptr<boost::asio::io_context>> loops_;  // [0] also accepts
  std::vector<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> work_;
  std::size_t nextLoop_ = 0;
  boost::asio::ip::tcp::acceptor acceptor_;
  boost::asio::steady_timer retryTimer_;
  std::vector<std::thread> threads_;
  bool running_ = false;
};

}  // namespace sdserver
