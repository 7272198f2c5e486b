// skydasher-server: the game-backend service as a program of its own.
// Usage: skydasher-server [--port N] [--bind ADDR] [--db PATH] [--outbox DIR] [--title-id ID]
//                         [--public-url URL] [--aggregation sum|best|last]
//                         [--aggregate NAME=sum|best|last] [--smtp URL] [--smtp-user U]
//                         [--mail-from ADDR] [--threads N] [--log-requests]
//                         [--statistic NAME] [--run-allowance TOKENS/SECONDS]
//                         [--level-allowance TOKENS/SECONDS] [--max-connections-per-address N]
// SMTP password from the environment variable SKYDASHER_SMTP_PASSWORD (never a command-line
// argument, which other users can read). SIGINT/SIGTERM stop the service cleanly.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "server/BackendServer.h"

namespace {

// Turns the command line into a BackendServerConfig, starts the server with it and then parks the
// main thread until a stop signal arrives. Options are read from left to right, so a repeated
// single-value option keeps its last value, while --statistic appends and --aggregate adds one
// entry per name. A bad option ends the program with status 2 before a server exists; a failed
// start ends it with 1.
void Usage() {
  std::fprintf(stderr,
               "usage: skydasher-server [--port N] [--bind ADDR] [--db PATH] [--outbox DIR]\n"
               "                        [--title-id ID] [--public-url URL]\n"
               "                        [--aggregation sum|best|last] [--aggregate NAME=MODE]\n"
               "                        [--smtp URL] [--smtp-user USER] [--mail-from ADDR]\n"
               "                        [--threads N] [--log-requests] [--statistic NAME]\n"
               "                        [--run-allowance TOKENS/SECONDS]\n"
               "                        [--level-allowance TOKENS/SECONDS]\n"
               "                        [--max-connections-per-address N]\n"
               "defaults: port 8420, bind 127.0.0.1, db ./skydasher-server.db, outbox ./outbox,\n"
               "          title SKYDASHER, aggregation sum, statistic SkyDasher_Coin,\n"
               "          run allowance 800/3600, level allowance 4000/86400 (0 = no limit)\n");
}

// Accepts s only when strtol consumes all of it and the value lies in lo..hi; otherwise out is
// left untouched. With the port's range 0..65535, "8420" passes, while "80x" and "70000" fail.
bool ParseInt(const char* s, int lo, int hi, int* out) {
  char* end = nullptr;
  const long v = std::strtol(s, &end, 10);
  // The test of *s catches the empty string: strtol gives 0 for it with end at the terminator,
  // which would pass wherever lo is 0.
  if (!*s || *end || v < lo || v > hi) return false;
  *out = static_cast<int>(v);
  return true;
}

// "TOKENS/SECONDS", e.g. "800/3600".
bool ParseAllowance(const std::string& s, sdserver::Allowance* out) {
  // Splits at the first slash, so "800/3600" gives 800 tokens and 3600.0 seconds. A second slash
  // ends up in the seconds text and makes ParseInt fail.
  const auto slash = s.find('/');
  int tokens = 0, seconds = 0;
  // Tokens may be 0, which stands for no limit, but the period starts at 1 so that it can never be
  // zero.
  if (slash == std::string::npos || !ParseInt(s.substr(0, slash).c_str(), 0, 2147483647, &tokens) ||
      !ParseInt(s.substr(slash + 1).c_str(), 1, 2147483647, &seconds)) {
    return false;
  }
  *out = {tokens, static_cast<double>(seconds)};
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  sdserver::BackendServerConfig cfg;
  // Set before the options are read, so that an option can replace them.
  cfg.port = 8420;
  cfg.dbPath = "./skydasher-server.db";
  cfg.outboxDir = "./outbox";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Returns the following argument and moves i onto it, so the loop does not take the value for
    // an option. It accepts whatever comes next: "--db --port" makes "--port" the path. With
    // nothing left it exits, so callers never see a null pointer.
    auto next = [&]() -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "skydasher-server: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--port") {
      if (!ParseInt(next(), 0, 65535, &cfg.port)) {
        Usage();
        return 2;
      }
    } else if (a == "--bind") {
      cfg.bindAddress = next();
    } else if (a == "--db") {
      cfg.dbPath = next();
    } else if (a == "--outbox") {
      cfg.outboxDir = next();
    } else if (a == "--title-id") {
      cfg.titleId = next();
    } else if (a == "--public-url") {
      cfg.publicBaseUrl = next();
    } else if (a == "--aggregation") {
      if (!sdserver::ParseAggregation(next(), &cfg.defaultAggregation)) {
        Usage();
        return 2;
      }
    } else if (a == "--aggregate") {
      // Splits at the first '=', so "Coins=best" stores best under "Coins". agg has no initial
      // value and is read only after ParseAggregation has succeeded.
      const std::string v = next();
      const auto eq = v.find('=');
      sdserver::Aggregation agg;
      if (eq == std::string::npos || !sdserver::ParseAggregation(v.substr(eq + 1), &agg)) {
        Usage();
        return 2;
      }
      cfg.aggregation[v.substr(0, eq)] = agg;
    } else if (a == "--smtp") {
      cfg.smtp.url = next();
    } else if (a == "--smtp-user") {
      cfg.smtp.username = next();
    } else if (a == "--mail-from") {
      cfg.mailFrom = next();
    } else if (a == "--threads") {
      if (!ParseInt(next(), 1, 1024, &cfg.threads)) {
        Usage();
        return 2;
      }
    } else if (a == "--max-connections-per-address") {
      if (!ParseInt(next(), 1, 100000, &cfg.http.maxConnectionsPerAddress)) {
        Usage();
        return 2;
      }
    } else if (a == "--statistic") {
      cfg.title.statistics.push_back(next());
    } else if (a == "--run-allowance" || a == "--level-allowance") {
      auto& allowance = a == "--run-allowance" ? cfg.title.runAllowance : cfg.title.levelAllowance;
      if (!ParseAllowance(next(), &allowance)) {
        Usage();
        return 2;
      }
    } else if (a == "--log-requests") {
      cfg.logRequests = true;
    } else if (a == "--help" || a == "-h") {
      Usage();
      return 0;
    } else {
      std::fprintf(stderr, "skydasher-server: unknown option %s\n", a.c_str());
      Usage();
      return 2;
    }
  }
  if (const char* pw = std::getenv("SKYDASHER_SMTP_PASSWORD")) cfg.smtp.password = pw;

  // Block the stop signals before any thread starts, then wait for them on this thread.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // New threads inherit this mask. A thread with the signals unblocked could receive one with its
  // default action, which ends the process without server.Stop().
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  sdserver::BackendServer server(cfg);
  std::string error;
  if (server.Start(&error) < 0) {
    std::fprintf(stderr, "skydasher-server: %s\n", error.c_str());
    return 1;
  }
  // The port is asked of the server, because with --port 0 the configured number would not tell
  // where it listens.
  std::fprintf(stderr, "skydasher-server: listening on %s:%d\n", cfg.bindAddress.c_str(),
               server.Port());
  int sig = 0;
  // A stop signal that arrives during Start stays pending and is picked up here. sigwait returns
  // on an ordinary thread, so the code after it may print and join threads, which a signal handler
  // must not do.
  sigwait(&stopSignals, &sig);
  std::fprintf(stderr, "skydasher-server: %s received, stopping\n", strsignal(sig));
  server.Stop();
  return 0;
}
