// ServerFixture: starts a real BackendServer on a free loopback port with a fresh database and
// outbox in a temporary folder and a clock that moves only when the test says, and helpers to drive
// a BackendClient until its callbacks ran. Shared by tests/server and tests/backend.
#pragma once

#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>

#include "game/Identity.h"
#include "platform/backend/BackendClient.h"
#include "server/BackendServer.h"
#include "server/ManualClock.h"
#include "support/Pump.h"

namespace sdtest {

inline std::filesystem::path MakeTempDir(const std::string& tag) {
  std::random_device rd;
  auto dir = std::filesystem::temp_directory_path() /
             ("skydasher-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  return dir;
}

// Fast but real argon2id for tests that create many accounts; defaults are tested separately.
inline sdserver::BackendServerConfig TestConfig(const std::filesystem::path& dir) {
  sdserver::BackendServerConfig cfg;
  cfg.port = 0;
  cfg.bindAddress = "127.0.0.1";
  cfg.dbPath = (dir / "backend.db").string();
  cfg.outboxDir = (dir / "outbox").string();
  cfg.titleId = "SKYDASHER";
  cfg.passwordHash.opsLimit = 1;
  cfg.passwordHash.memLimitBytes = 256 * 1024;
  cfg.threads = 8;
  // Tests come from one address: generous address limits unless a test narrows them.
  cfg.rateLimits.registerPerAddress = {1000, 60};
  cfg.rateLimits.loginPerAddress = {1000, 60};
  cfg.rateLimits.recoveryPerAddress = {1000, 60};
  return cfg;
}

class RunningServer {
 public:
  explicit RunningServer(std::function<void(sdserver::BackendServerConfig&)> tweak = {},
                         const std::string& tag = "server")
      : dir_(MakeTempDir(tag)), clock_(std::make_shared<sdserver::ManualClock>()) {
    auto cfg = TestConfig(dir_);
    cfg.clock = clock_;
    if (tweak) tweak(cfg);
    server_ = std::make_unique<sdserver::BackendServer>(cfg);
    port_ = server_->Start(&error_);
  }
  ~RunningServer() {
    server_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  bool ok() const { return port_ > 0; }
  const std::string& error() const { return error_; }
  int port() const { return port_; }
  std::string url() const { return server_->BaseUrl(); }
  sdserver::BackendServer& server() { return *server_; }
  const std::filesystem::path& dir() const { return dir_; }
  // Moves the server's clock on: sessions, links, rate limits and allowances see the time pass.
  void Advance(double seconds) { clock_->Advance(seconds); }
  std::filesystem::path outbox() const { return dir_ / "outbox"; }

  httplib::Client Http() const {
    httplib::Client c("127.0.0.1", port_);
    c.set_read_timeout(10, 0);
    return c;
  }
  sd::BackendClientConfig ClientConfig(double timeout = 10) const {
    sd::BackendClientConfig c = sd::BackendClientConfig::ForGame(game::Identity());
    c.baseUrl = url();
    c.timeoutSeconds = timeout;
    return c;
  }

 private:
  std::filesystem::path dir_;
  std::shared_ptr<sdserver::ManualClock> clock_;
  std::unique_ptr<sdserver::BackendServer> server_;
  std::string error_;
  int port_ = -1;
};

// Outcome holder for one client call.
template <class T>
struct Outcome {
  bool done = false;
  bool ok = false;
  T result{};
  sd::BackendError error;

  sd::BackendClient::Success<T> Success() {
    return [this](const T& r) {
      done = true;
      ok = true;
      result = r;
    };
  }
  sd::BackendClient::Failure Failure() {
    return [this](const sd::BackendError& e) {
      done = true;
      ok = false;
      error = e;
    };
  }
};

// Registers an account over raw HTTP; the session token, or empty (with *status) on failure.
inline std::string Register(httplib::Client& http, const std::string& email,
                            const std::string& name, const std::string& password = "secret1",
                            int* status = nullptr) {
  const nlohmann::json body = {{"Email", email},
                               {"Password", password},
                               {"DisplayName", name},
                               {"TitleId", "SKYDASHER"},
                               {"RequireBothUsernameAndEmail", false}};
  auto r = http.Post("/api/v1/players", body.dump(), "application/json");
  if (status) *status = r ? r->status : -1;
  if (!r || r->status != 201) return {};
  return nlohmann::json::parse(r->body).value("SessionToken", "");
}

// Registers an account through the client and waits for the answer.
inline bool RegisterThrough(sd::BackendClient& client, const std::string& email,
                            const std::string& password, const std::string& name,
                            sd::RegisterUserResult* out = nullptr) {
  Outcome<sd::RegisterUserResult> o;
  sd::RegisterUserRequest req;
  req.Email = email;
  req.Password = password;
  req.DisplayName = name;
  req.RequireBothUsernameAndEmail = false;
  client.RegisterUser(req, o.Success(), o.Failure());
  if (!PumpUntil(client, [&] { return o.done; })) return false;
  if (out) *out = o.result;
  return o.ok;
}

}  // namespace sdtest
