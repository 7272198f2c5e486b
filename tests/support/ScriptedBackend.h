// A stand-in game-backend service on a loopback port whose answers the test decides: a login that
// states its session lifetime, and statistic submissions answered as the test says (taken, the
// session unknown to the service, or a server failure). Counts the submissions that reached it.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/backend/BackendClient.h"

namespace sdtest {

class ScriptedBackend {
 public:
  enum class Answer { Taken, SessionInvalid, ServerError };

  ScriptedBackend() {
    server_.Post("/api/v1/sessions", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"PlayerId": "P1", "SessionToken": "t)" + std::to_string(++logins) +
                          R"(", "DisplayName": "Ann",
                          "SessionExpiresInSeconds": )" +
                          std::to_string(sessionSeconds.load()) + "}",
                      "application/json");
    });
    server_.Put("/api/v1/me/statistics", [this](const httplib::Request&, httplib::Response& res) {
      ++submissions;
      switch (answer.load()) {
        case Answer::Taken:
          res.set_content("{}", "application/json");
          return;
        case Answer::SessionInvalid:
          res.status = 401;
          res.set_content(R"({"ErrorCode": "SessionInvalid",
                              "ErrorMessage": "The session is unknown or has expired."})",
                          "application/json");
          return;
        case Answer::ServerError:
          res.status = 500;
          res.set_content(R"({"ErrorCode": "StorageError", "ErrorMessage": "Try later."})",
                          "application/json");
          return;
      }
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~ScriptedBackend() {
    server_.stop();
    thread_.join();
  }

  sd::BackendClientConfig ClientConfig() const {
    sd::BackendClientConfig c;
    c.baseUrl = "http://127.0.0.1:" + std::to_string(port_);
    c.timeoutSeconds = 10;
    return c;
  }

  std::atomic<Answer> answer{Answer::Taken};  // how submissions are answered
  std::atomic<int> sessionSeconds{3600};      // lifetime stated by each login answer
  std::atomic<int> submissions{0};
  std::atomic<int> logins{0};

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = -1;
};

}  // namespace sdtest
