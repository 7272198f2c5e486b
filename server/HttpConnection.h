// HttpConnection: one client connection of the service's HTTP layer, event-driven on Asio with
// Beast's parser: no thread waits on it. It reads requests one after another (pipelined ones
// too, from what is already buffered), holds each to a total deadline from its first byte to its
// last and to the header and body bounds, hands it to the handler and writes the answer.
// Depends on: Boost.Beast/Asio, HttpServerState.
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/string_body.hpp>
#include <memory>
#include <string>

#include "server/HttpRequestReader.h"
#include "server/HttpServerState.h"

namespace sdserver {

class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
 public:
  // socket's event loop runs on one thread; network is the address's rate-limit key, already
  // admitted by state.
  HttpConnection(boost::asio::ip::tcp::socket socket, std::shared_ptr<HttpServerState> state,
                 std::string address, std::string network);
  ~HttpConnection();
  HttpConnection(const HttpConnection&) = delete;
  HttpConnection& operator=(const HttpConnection&) = delete;

  void Start();
  // From any thread: closes the connection once an answer in progress is sent.
  void Close();

 private:
  using Response = boost::beast::http::response<boost::beast::http::string_body>;

  void WaitForRequest();
  void ReadHeader();
  void OnHeader(boost::beast::error_code ec);
  void ReadBody();
  void OnReadError(boost::beast::error_code ec);
  void Dispatch();
  void Refuse(int status);
  void Write(HttpResponse&& answer, bool close);
  void Linger();
  void Shutdown();

  boost::beast::tcp_stream stream_;
  boost::beast::flat_buffer buffer_;
  std::shared_ptr<HttpServerState> state_;
  HttpRequestReader reader_;
  std::string address_;
  std::string network_;
  std::shared_ptr<Response> response_;
  bool keepAlive_ = true;
  bool busy_ = false;     // a request is with the handler or its answer is being written
  bool closing_ = false;  // Close() was asked
  bool refused_ = false;  // the layer itself refused a request; the connection ends
};

}  // namespace sdserver
