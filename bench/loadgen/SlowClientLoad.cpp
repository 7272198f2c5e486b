// skydasher-slowload: the game-backend service under slow and idle clients, on loopback. It
// holds --slow connections that each send a request one byte every --byte-seconds (reconnecting
// when the service cuts them off) and --idle kept-alive connections that sent one request and
// then wait, spread over loopback source addresses (at most --per-address each). Meanwhile it
// measures /healthz and a leaderboard read (top 100 of --players) for --seconds and the memory
// the process holds. By default the service runs in-process (so the memory figure includes this
// tool's own small share); --port P --pid N measure a service program already running instead.
// Bounded: every phase ends after --seconds; exit status 1 if a target is missed.
// Usage: skydasher-slowload [--slow N] [--idle N] [--seconds S] [--byte-seconds S]
//                           [--per-address N] [--players N] [--port P --pid N]
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "Latencies.h"
#include "server/BackendServer.h"
#include "server/Crypto.h"

using Clock = std::chrono::steady_clock;
using json = nlohmann::json;

namespace {

struct Options {
  int slow = 1000;
  int idle = 1000;
  double seconds = 20;
  double byteSeconds = 2;
  int perAddress = 50;
  int players = 10000;
  int port = 0;  // 0: start the service in-process
  int pid = 0;   // the external service's process, for its memory
};

const char kSlowRequest[] =
    "POST /api/v1/leaderboards/query HTTP/1.1\r\nHost: load\r\nContent-Length: 34\r\n\r\n"
    "{\"StatisticName\": \"SkyDasher_Coin\"}";
const char kIdleRequest[] = "GET /healthz HTTP/1.1\r\nHost: load\r\n\r\n";

// The i-th client's loopback source address: 127.0.0.2, .3, ... perAddress clients each.
std::string SourceAddress(int i, int perAddress) {
  const int n = 2 + i / perAddress;
  return "127.0." + std::to_string(n / 250) + "." + std::to_string(2 + n % 250);
}

int Connect(int port, const std::string& source) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  sockaddr_in src{};
  src.sin_family = AF_INET;
  ::inet_pton(AF_INET, source.c_str(), &src.sin_addr);
  timeval patience{1, 0};  // a service whose backlog is full must not hold the tool
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  sockaddr_in dst{};
  dst.sin_family = AF_INET;
  dst.sin_port = htons(static_cast<uint16_t>(port));
  ::inet_pton(AF_INET, "127.0.0.1", &dst.sin_addr);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&src), sizeof src) != 0 ||
      ::connect(fd, reinterpret_cast<sockaddr*>(&dst), sizeof dst) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// True while the service keeps the connection open and has sent nothing.
bool StillOpen(int fd) {
  char b[512];
  const ssize_t n = ::recv(fd, b, sizeof b, MSG_DONTWAIT);
  return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
}

long RssKiB(int pid) {
  std::ifstream status(pid ? "/proc/" + std::to_string(pid) + "/status" : "/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

struct Counters {
  std::atomic<long> slowCutOff{0};
  std::atomic<long> idleClosed{0};
  std::atomic<long> connectFailures{0};
  std::atomic<long> peakRssKiB{0};
};

// One byte of a request per client every byteSeconds, round robin; a client the service cut
// off connects again and starts its request afresh.
void DriveSlowClients(const Options& o, Clock::time_point end, Counters& n) {
  struct Slow {
    int fd = -1;
    std::size_t sent = 0;
  };
  std::vector<Slow> clients(o.slow);
  const std::size_t length = sizeof kSlowRequest - 2;  // the last byte is never sent
  const auto step = std::chrono::duration<double>(o.byteSeconds / std::max(1, o.slow));
  auto next = Clock::now();
  for (std::size_t i = 0; Clock::now() < end; i = (i + 1) % clients.size()) {
    Slow& c = clients[i];
    if (c.fd >= 0 && !StillOpen(c.fd)) {
      ::close(c.fd);
      c.fd = -1;
      ++n.slowCutOff;
    }
    if (c.fd < 0) {
      c.fd = Connect(o.port, SourceAddress(static_cast<int>(i), o.perAddress));
      c.sent = 0;
      if (c.fd < 0) ++n.connectFailures;
    }
    if (c.fd >= 0 && c.sent < length &&
        ::send(c.fd, kSlowRequest + c.sent, 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1) {
      ++c.sent;
    }
    next += std::chrono::duration_cast<Clock::duration>(step);
    std::this_thread::sleep_until(next);
  }
  for (Slow& c : clients) ::close(c.fd);
}

// Each client sends one request, reads its answer and then waits; one the service closed
// connects again.
void DriveIdleClients(const Options& o, Clock::time_point end, Counters& n) {
  std::vector<int> fds(o.idle, -1);
  while (Clock::now() < end) {
    for (std::size_t i = 0; i < fds.size() && Clock::now() < end; ++i) {
      if (fds[i] >= 0 && StillOpen(fds[i])) continue;
      if (fds[i] >= 0) {
        ::close(fds[i]);
        ++n.idleClosed;
      }
      const int index = o.slow + static_cast<int>(i);
      fds[i] = Connect(o.port, SourceAddress(index, o.perAddress));
      if (fds[i] < 0) {
        ++n.connectFailures;
        continue;
      }
      ::send(fds[i], kIdleRequest, sizeof kIdleRequest - 1, MSG_NOSIGNAL);
      char answer[1024];
      ::recv(fds[i], answer, sizeof answer, 0);  // the answer; the connection stays open
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  for (int fd : fds) ::close(fd);
}

struct Sample {
  std::vector<double> healthz, leaderboard;
  long errors = 0;
};

void Measure(const Options& o, const std::string& token, Clock::time_point end, Counters& n,
             Sample* out) {
  httplib::Client http("127.0.0.1", o.port);
  http.set_keep_alive(true);
  http.set_tcp_nodelay(true);  // the body must not wait for the header's ACK
  http.set_connection_timeout(5, 0);
  http.set_read_timeout(5, 0);
  const httplib::Headers session{{"X-SkyDasher-Session", token}};
  const std::string query = R"({"StatisticName": "SkyDasher_Coin", "MaxResultsCount": 100})";
  while (Clock::now() < end) {
    auto t0 = Clock::now();
    auto h = http.Get("/healthz");
    out->healthz.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    t0 = Clock::now();
    auto l = http.Post("/api/v1/leaderboards/query", session, query, "application/json");
    out->leaderboard.push_back(
        std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    if (!h || h->status != 200 || !l || l->status != 200) ++out->errors;
    n.peakRssKiB = std::max(n.peakRssKiB.load(), RssKiB(o.pid));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

std::string RegisterMeasurer(int port) {
  httplib::Client http("127.0.0.1", port);
  const json body = {{"Email", "measure@example.test"},
                     {"Password", "measure-pass"},
                     {"DisplayName", "Measure"},
                     {"TitleId", "SKYDASHER"}};
  auto r = http.Post("/api/v1/players", body.dump(), "application/json");
  if (!r || r->status != 201) {
    r = http.Post("/api/v1/sessions", body.dump(), "application/json");
    if (!r || r->status != 200) return {};
  }
  return json::parse(r->body).value("SessionToken", "");
}

void RaiseDescriptorLimit(const Options& o) {
  rlimit lim{};
  ::getrlimit(RLIMIT_NOFILE, &lim);
  lim.rlim_cur = lim.rlim_max;
  ::setrlimit(RLIMIT_NOFILE, &lim);
  const rlim_t needed = static_cast<rlim_t>(o.port ? 1 : 2) * (o.slow + o.idle) + 256;
  if (lim.rlim_cur < needed) {
    std::fprintf(stderr, "skydasher-slowload: %lu file descriptors needed, the limit is %lu\n",
                 static_cast<unsigned long>(needed), static_cast<unsigned long>(lim.rlim_cur));
    std::exit(2);
  }
}

bool ParseOptions(int argc, char** argv, Options* o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    const double v = std::atof(argv[i + 1]);
    if (a == "--slow")
      o->slow = std::clamp(static_cast<int>(v), 1, 5000);
    else if (a == "--idle")
      o->idle = std::clamp(static_cast<int>(v), 1, 5000);
    else if (a == "--seconds")
      o->seconds = std::clamp(v, 1.0, 300.0);
    else if (a == "--byte-seconds")
      o->byteSeconds = std::clamp(v, 0.01, 60.0);
    else if (a == "--per-address")
      o->perAddress = std::clamp(static_cast<int>(v), 1, 10000);
    else if (a == "--players")
      o->players = std::clamp(static_cast<int>(v), 1, 1000000);
    else if (a == "--port")
      o->port = std::clamp(static_cast<int>(v), 1, 65535);
    else if (a == "--pid")
      o->pid = std::max(0, static_cast<int>(v));
    else
      return false;
  }
  return argc % 2 == 1;
}

// Runs the load against the service at o.port; 0 when every target is met.
int Run(const Options& o) {
  const std::string token = RegisterMeasurer(o.port);
  if (token.empty()) {
    std::fprintf(stderr, "skydasher-slowload: cannot register the measuring player\n");
    return 2;
  }
  const long rssBefore = RssKiB(o.pid);
  Counters n;
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(o.seconds));
  std::thread slow(DriveSlowClients, std::cref(o), end, std::ref(n));
  std::thread idle(DriveIdleClients, std::cref(o), end, std::ref(n));
  std::this_thread::sleep_for(std::chrono::seconds(2));  // let the connections build up
  Sample s;
  Measure(o, token, end, n, &s);
  slow.join();
  idle.join();
  const double hp99 = sdload::Percentile(s.healthz, 0.99);
  const double lp99 = sdload::Percentile(s.leaderboard, 0.99);
  std::printf("%d slow clients (a byte every %.1f s), %d idle kept-alive clients, %.0f s\n", o.slow,
              o.byteSeconds, o.idle, o.seconds);
  std::printf("/healthz      %6zu requests  p50 %7.2f ms  p99 %7.2f ms  max %8.2f ms\n",
              s.healthz.size(), sdload::Percentile(s.healthz, 0.5), hp99, sdload::Max(s.healthz));
  std::printf("leaderboard   %6zu requests  p50 %7.2f ms  p99 %7.2f ms  max %8.2f ms\n",
              s.leaderboard.size(), sdload::Percentile(s.leaderboard, 0.5), lp99,
              sdload::Max(s.leaderboard));
  std::printf(
      "errors %ld; slow clients cut off %ld; idle connections closed %ld; failed "
      "connects %ld\n",
      s.errors, n.slowCutOff.load(), n.idleClosed.load(), n.connectFailures.load());
  std::printf("memory (VmRSS) of %s: %ld KiB before, %ld KiB at most under load\n",
              o.pid ? "the service" : "this process with the service", rssBefore,
              n.peakRssKiB.load());
  const bool met = s.errors == 0 && hp99 <= 50 && lp99 <= 50 && n.peakRssKiB < 200 * 1024;
  std::printf("targets: p99 <= 50 ms, memory < 200 MB: %s\n", met ? "met" : "MISSED");
  return met ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, &o)) {
    std::fprintf(stderr,
                 "usage: skydasher-slowload [--slow N] [--idle N] [--seconds S] "
                 "[--byte-seconds S] [--per-address N] [--players N] [--port P --pid N]\n");
    return 2;
  }
  RaiseDescriptorLimit(o);
  if (o.port) return Run(o);

  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("skydasher-slowload-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  int status = 2;
  {
    sdserver::BackendServerConfig cfg;
    cfg.dbPath = (dir / "load.db").string();
    cfg.outboxDir = (dir / "outbox").string();
    cfg.http.maxConnections = 2 * (o.slow + o.idle) + 100;
    sdserver::BackendServer server(cfg);
    std::string error;
    if (server.Start(&error) < 0) {
      std::fprintf(stderr, "skydasher-slowload: %s\n", error.c_str());
    } else if (server.database()->SeedPlayers(o.players, sdserver::RandomHex(16),
                                              "SkyDasher_Coin") == sdserver::DbStatus::Ok) {
      o.port = server.Port();
      status = Run(o);
    }
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  return status;
}
