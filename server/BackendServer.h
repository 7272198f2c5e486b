// BackendServer: the SkyDasher game-backend service (accounts, recovery e-mails, statistics,
// leaderboard) as an in-process HTTP/JSON server. The program skydasher-server and the game's
// embedded default both wrap this class; tests start it on a free loopback port.
// Depends on: HttpServer (Boost.Beast), SQLite (Database), libsodium (Crypto), Mailer. See
// docs/backend-api.md.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/Crypto.h"
#include "server/Database.h"
#include "server/HttpLimits.h"
#include "server/HttpServerState.h"
#include "server/Mailer.h"
#include "server/RateLimiter.h"
#include "server/ServerClock.h"

namespace sdserver {

// Client addresses are counted by network: IPv4 addresses as they are, IPv6 by their /64.
struct RateLimitSettings {
  RateLimitRule loginPerAddress{60, 60};  // every login attempt, per client network
  // Failed logins per account and client network: an attacking network is slowed first...
  RateLimitRule loginFailuresPerPair{5, 60};
  // ...then the account for every network that has not logged into it lately (see below).
  RateLimitRule loginFailuresPerAccount{10, 60};
  // A network that logged into an account keeps only its own pair budget for this long.
  double trustedNetworkSeconds = 30 * 24 * 3600;
  RateLimitRule registerPerAddress{20, 3600};
  RateLimitRule registerPerAccount{5, 3600};
  RateLimitRule recoveryPerAddress{20, 3600};
  RateLimitRule recoveryPerAccount{3, 900};
};

// How much of the reward statistic a player may earn per window of the server's clock.
struct Allowance {
  int tokens = 0;  // most per window; 0 or less = no limit
  double windowSeconds = 3600;
};

// What the title declares: the statistics players may submit, and the game's own allowances on
// its reward statistic, so a device whose clock the player sets earns no more than the game
// promises.
struct TitleRules {
  std::vector<std::string> statistics{"SkyDasher_Coin"};  // updates naming others are refused
  std::string rewardStatistic = "SkyDasher_Coin";         // the statistic the allowances guard
  Allowance runAllowance{800, 3600};  // a finished run's reward (an update without Level)
  // Platformer level rewards (an update with Level): each level once per window, all of them
  // within the window's tokens.
  Allowance levelAllowance{4000, 24 * 3600};
  int maxLevelNumber = 1000;
};

struct BackendServerConfig {
  int port = 0;                           // 0 = any free port (Start() returns the one bound)
  std::string bindAddress = "127.0.0.1";  // loopback unless told otherwise
  std::string dbPath = "skydasher-server.db";
  std::string outboxDir = "outbox";   // recovery e-mails as .eml files
  std::string titleId = "SKYDASHER";  // requests naming another title are refused
  std::string publicBaseUrl;          // base of links in e-mails; empty = http://bind:port
  std::string mailFrom = "no-reply@skydasher.invalid";
  SmtpSettings smtp;  // smtp.url empty = outbox
  Aggregation defaultAggregation = Aggregation::Sum;
  std::map<std::string, Aggregation> aggregation;  // per statistic (declares it too)
  TitleRules title;
  RateLimitSettings rateLimits;
  std::int64_t sessionLifetimeSeconds = 7 * 24 * 3600;
  std::int64_t recoveryLifetimeSeconds = 3600;
  PasswordHashParams passwordHash;  // defaults: argon2id, 19 MiB, 2 passes
  HttpLimits http;                  // deadlines, size bounds and connection limits of every client
  int threads = 0;  // threads serving connections and quick requests; 0 = max(4, hardware threads)
  int maxConcurrentHashes = 4;         // argon2 runs at once (memory bound: 19 MiB each)
  std::size_t maxQueuedHashes = 256;   // logins and registrations waiting for them; more: 503
  bool logRequests = false;            // one stderr line per request
  std::shared_ptr<ServerClock> clock;  // null = the system clock
};

class HttpServer;

// The JSON error answer for a request refused before any operation saw it (400, 404, 405, 413,
// 414, 431).
HttpResponse ErrorAnswer(int status);

class BackendServer {
 public:
  explicit BackendServer(BackendServerConfig config);
  ~BackendServer();  // Stop()
  BackendServer(const BackendServer&) = delete;
  BackendServer& operator=(const BackendServer&) = delete;

  // Opens the database, binds and starts serving on a thread of its own. Returns the bound port,
  // or -1 with *error set. /healthz answers 200 from the moment Start() returns.
  int Start(std::string* error = nullptr);
  void Stop();  // stops accepting, finishes requests in flight, delivers queued mail
  bool IsRunning() const;

  int Port() const { return port_; }
  std::string BaseUrl() const;  // "http://127.0.0.1:PORT"
  const BackendServerConfig& config() const { return config_; }
  Database* database() { return db_.get(); }
  void FlushMail();  // blocks until queued e-mails are written/sent (tests)
  // Answers one request as if it had come over a connection (the request fuzz harness): reply
  // runs once, on this thread or on a worker. Only between Start() and Stop().
  void Handle(HttpRequest&& request, HttpReply reply);

  struct Impl;

 private:
  BackendServerConfig config_;
  std::unique_ptr<Database> db_;
  std::unique_ptr<Mailer> mailer_;
  std::unique_ptr<HttpServer> http_;
  std::unique_ptr<Impl> impl_;
  int port_ = -1;
};

}  // namespace sdserver
