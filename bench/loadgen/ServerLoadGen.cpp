// skydasher-loadgen: measures the game-backend service on loopback. It starts the service
// in-process on a free 127.0.0.1 port with a fresh database in a temporary folder, seeds it with
// --players players that all hold a "SkyDasher_Coin" value, logs in --connections players over
// HTTP, then runs two bounded phases with one keep-alive connection per worker thread:
//   1. leaderboard reads (top 100), 2. statistic updates (+1..+100 to the worker's own player).
// Each phase stops after --seconds or --max-requests requests, whichever comes first. It prints
// requests per second and latency percentiles, and checks that no update was lost.
// Usage: skydasher-loadgen [--players N] [--seconds S] [--connections C] [--max-requests M]
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Latencies.h"
#include "server/BackendServer.h"

using json = nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

struct Options {
  int players = 100000;
  double seconds = 5;
  int connections = 16;
  long maxRequests = 2000000;
};

struct PhaseResult {
  long requests = 0;
  long errors = 0;
  double seconds = 0;
  std::vector<double> latenciesMs;
};

void Print(const char* name, PhaseResult& r) {
  const double rate = r.seconds > 0 ? r.requests / r.seconds : 0;
  const double p50 = sdload::Percentile(r.latenciesMs, 0.50);
  const double p99 = sdload::Percentile(r.latenciesMs, 0.99);
  const double max = sdload::Max(r.latenciesMs);
  std::printf(
      "%-22s %8ld requests in %5.2f s = %9.0f /s   p50 %6.2f ms   p99 %6.2f ms   max %7.2f ms   "
      "errors %ld\n",
      name, r.requests, r.seconds, rate, p50, p99, max, r.errors);
}

// Runs `request` on `connections` threads until the time or the request budget is used up.
template <class F>
PhaseResult RunPhase(const Options& o, int port, F request) {
  std::atomic<long> budget{o.maxRequests};
  std::atomic<long> errors{0};
  std::vector<std::vector<double>> lat(o.connections);
  std::vector<std::thread> threads;
  const auto start = Clock::now();
  const auto deadline =
      start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.seconds));
  for (int t = 0; t < o.connections; ++t) {
    threads.emplace_back([&, t] {
      httplib::Client http("127.0.0.1", port);
      http.set_keep_alive(true);
      http.set_tcp_nodelay(true);
      http.set_read_timeout(10, 0);
      std::mt19937 rng(static_cast<unsigned>(t) * 7919u + 1u);
      lat[t].reserve(200000);
      while (Clock::now() < deadline && budget.fetch_sub(1) > 0) {
        const auto t0 = Clock::now();
        const bool ok = request(http, t, rng);
        lat[t].push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        if (!ok) ++errors;
      }
    });
  }
  for (auto& th : threads) th.join();
  PhaseResult r;
  r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  for (auto& v : lat) r.latenciesMs.insert(r.latenciesMs.end(), v.begin(), v.end());
  r.requests = static_cast<long>(r.latenciesMs.size());
  r.errors = errors.load();
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--players")
      o.players = std::max(1, std::atoi(argv[i + 1]));
    else if (a == "--seconds")
      o.seconds = std::clamp(std::atof(argv[i + 1]), 0.1, 120.0);
    else if (a == "--connections")
      o.connections = std::clamp(std::atoi(argv[i + 1]), 1, 256);
    else if (a == "--max-requests")
      o.maxRequests = std::max(1L, std::atol(argv[i + 1]));
    else {
      std::fprintf(stderr,
                   "usage: skydasher-loadgen [--players N] [--seconds S] [--connections C] "
                   "[--max-requests M]\n");
      return 2;
    }
  }
  o.players = std::min(o.players, 1000000);
  o.connections = std::min(o.connections, o.players);

  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("skydasher-loadgen-" + std::to_string(::getpid()));
  fs::create_directories(dir);

  sdserver::BackendServerConfig cfg;
  cfg.port = 0;
  cfg.bindAddress = "127.0.0.1";  // loopback only
  cfg.dbPath = (dir / "load.db").string();
  cfg.outboxDir = (dir / "outbox").string();
  cfg.threads = o.connections + 4;
  // Every worker submits far more than a run's reward: measure storage, not the allowance.
  cfg.title.runAllowance.tokens = 0;
  cfg.rateLimits.loginPerAddress = {0, 60};  // one address sends everything here
  {
    sdserver::BackendServer server(cfg);
    std::string error;
    const int port = server.Start(&error);
    if (port < 0) {
      std::fprintf(stderr, "loadgen: server did not start: %s\n", error.c_str());
      return 1;
    }
    const std::string password = "loadpass1";
    const std::string hash = sdserver::HashPassword(password, cfg.passwordHash);  // default cost
    const auto seed0 = Clock::now();
    if (server.database()->SeedPlayers(o.players, hash, "SkyDasher_Coin") !=
        sdserver::DbStatus::Ok) {
      std::fprintf(stderr, "loadgen: seeding failed\n");
      return 1;
    }
    std::printf(
        "seeded %d players in %.2f s; %d connections; phases of at most %.1f s / %ld requests\n",
        o.players, std::chrono::duration<double>(Clock::now() - seed0).count(), o.connections,
        o.seconds, o.maxRequests);

    // Log in one seeded player per connection over HTTP (argon2id at the default cost).
    std::vector<std::string> tokens(o.connections);
    {
      std::vector<std::thread> th;
      for (int t = 0; t < o.connections; ++t) {
        th.emplace_back([&, t] {
          httplib::Client http("127.0.0.1", port);
          json body = {{"Email", "load" + std::to_string(t) + "@example.test"},
                       {"Password", password},
                       {"TitleId", cfg.titleId}};
          auto r = http.Post("/api/v1/sessions", body.dump(), "application/json");
          if (r && r->status == 200) tokens[t] = json::parse(r->body)["SessionToken"];
        });
      }
      for (auto& x : th) x.join();
      for (const auto& tk : tokens) {
        if (tk.empty()) {
          std::fprintf(stderr, "loadgen: a login failed\n");
          return 1;
        }
      }
    }
    auto ownValue = [&](int t) -> long long {
      httplib::Client http("127.0.0.1", port);
      httplib::Headers h{{"X-SkyDasher-Session", tokens[t]}};
      auto r = http.Post("/api/v1/me/statistics/query", h,
                         R"({"StatisticNames":["SkyDasher_Coin"]})", "application/json");
      if (!r || r->status != 200) return -1;
      const json j = json::parse(r->body);
      return j["Statistics"].empty() ? 0 : j["Statistics"][0]["Value"].get<long long>();
    };

    const std::string lbBody =
        R"({"StatisticName":"SkyDasher_Coin","StartPosition":0,"MaxResultsCount":100})";
    PhaseResult reads = RunPhase(o, port, [&](httplib::Client& http, int t, std::mt19937&) {
      httplib::Headers h{{"X-SkyDasher-Session", tokens[t]}};
      auto r = http.Post("/api/v1/leaderboards/query", h, lbBody, "application/json");
      return r && r->status == 200 && r->body.size() > 1000;
    });

    std::vector<long long> before(o.connections), added(o.connections, 0);
    for (int t = 0; t < o.connections; ++t) before[t] = ownValue(t);
    PhaseResult writes = RunPhase(o, port, [&](httplib::Client& http, int t, std::mt19937& rng) {
      const int v = static_cast<int>(rng() % 100) + 1;
      httplib::Headers h{{"X-SkyDasher-Session", tokens[t]}};
      const std::string body = R"({"Statistics":[{"StatisticName":"SkyDasher_Coin","Value":)" +
                               std::to_string(v) + "}]}";
      auto r = http.Put("/api/v1/me/statistics", h, body, "application/json");
      const bool ok = r && r->status == 200;
      if (ok) added[t] += v;
      return ok;
    });
    long lost = 0;
    for (int t = 0; t < o.connections; ++t) {
      if (ownValue(t) != before[t] + added[t]) ++lost;
    }

    std::printf("\n");
    Print("leaderboard reads", reads);
    Print("statistic updates", writes);
    std::printf("players whose stored value differs from the sum of their accepted updates: %ld\n",
                lost);
    std::printf("targets: reads >= 5000/s, updates >= 2000/s\n");
    server.Stop();
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  return 0;
}
