// HttpServerState: what the HTTP listener shares with its connections: the limits, the request
// handler, the error answers and the register of open connections by client network. Held by
// shared pointer, so a connection that outlives the listener's Stop() still finds it.
// Depends on: HttpRequest, HttpResponse, HttpLimits. Thread-safe.
#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "server/HttpLimits.h"
#include "server/HttpRequest.h"
#include "server/HttpResponse.h"

namespace sdserver {

class HttpConnection;

// Answers a request by calling reply exactly once, on any thread, now or later.
using HttpReply = std::function<void(HttpResponse&&)>;
using HttpHandler = std::function<void(HttpRequest&&, HttpReply)>;
// The answer the HTTP layer itself gives for a refused request (400, 413, 414, 431).
using HttpErrorAnswer = std::function<HttpResponse(int status)>;

struct HttpServerState {
  HttpLimits limits;
  HttpHandler handler;
  HttpErrorAnswer errorAnswer;

  // Counts a new connection from network; false when a limit is reached (the caller closes it).
  bool Admit(const std::string& network);
  void Track(HttpConnection* c, std::weak_ptr<HttpConnection> weak);
  void Leave(HttpConnection* c, const std::string& network);
  // Asks every open connection to close once its answer in progress is sent; waits up to
  // seconds for them to go.
  void CloseAll(double seconds);

 private:
  std::mutex mutex_;
  std::condition_variable goneCv_;
  std::map<std::string, int> perNetwork_;
  int total_ = 0;
  std::map<HttpConnection*, std::weak_ptr<HttpConnection>> open_;
};

}  // namespace sdserver
