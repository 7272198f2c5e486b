// The skydasher-server program: starts on a free port, answers /healthz, stops cleanly on
// SIGTERM and SIGINT. Needs SKYDASHER_SERVER_BINARY (skydasher-server-tests) or
// SKYDASHER_SERVER_EXE (skydasher-tests).
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <regex>
#include <string>

#include "server/ServerFixture.h"

// skydasher-tests names the program SKYDASHER_SERVER_EXE; take either.
#if !defined(SKYDASHER_SERVER_BINARY) && defined(SKYDASHER_SERVER_EXE)
#define SKYDASHER_SERVER_BINARY SKYDASHER_SERVER_EXE
#endif

namespace {

#ifdef SKYDASHER_SERVER_BINARY
// Runs the program with --port 0 in dir; returns its pid and the port it printed.
bool Launch(const std::filesystem::path& dir, pid_t* pid, int* port) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  *pid = fork();
  if (*pid == 0) {
    dup2(fds[1], 2);
    close(fds[0]);
    close(fds[1]);
    const std::string db = (dir / "prog.db").string();
    const std::string outbox = (dir / "outbox").string();
    execl(SKYDASHER_SERVER_BINARY, SKYDASHER_SERVER_BINARY, "--port", "0", "--db", db.c_str(),
          "--outbox", outbox.c_str(), "--title-id", "SKYDASHER", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  FILE* err = fdopen(fds[0], "r");
  char line[512];
  const std::regex re("listening on 127\\.0\\.0\\.1:([0-9]+)");
  *port = -1;
  while (std::fgets(line, sizeof line, err)) {
    std::cmatch m;
    if (std::regex_search(line, m, re)) {
      *port = std::stoi(m[1]);
      break;
    }
  }
  // Keep draining the pipe so the program never blocks on a full stderr.
  std::thread([err] {
    char buf[512];
    while (std::fgets(buf, sizeof buf, err)) {
    }
    std::fclose(err);
  }).detach();
  return *port > 0;
}

int StopWith(pid_t pid, int sig) {
  kill(pid, sig);
  int status = 0;
  for (int i = 0; i < 500; ++i) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -2;
}
#endif

}  // namespace

TEST(ServerProgram, StartsAnswersAndStopsOnSignals) {
#ifndef SKYDASHER_SERVER_BINARY
  GTEST_SKIP() << "SKYDASHER_SERVER_BINARY not defined for this test binary";
#else
  const auto dir = sdtest::MakeTempDir("program");
  for (int sig : {SIGTERM, SIGINT}) {
    pid_t pid = 0;
    int port = 0;
    ASSERT_TRUE(Launch(dir, &pid, &port));
    httplib::Client http("127.0.0.1", port);
    auto r = http.Get("/healthz");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(StopWith(pid, sig), 0) << "signal " << sig;
  }
  EXPECT_TRUE(std::filesystem::exists(dir / "prog.db"));
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
#endif
}
