// The game as a child process.
#include "support/GameProcess.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

#include "support/TestPaths.h"

namespace sdtest {

// Builds a shell command from the game's path and the arguments, collects everything it prints
// until the pipe closes, then turns the wait status into a result.
GameResult RunGame(const std::string& args, bool asShipped) {
  std::string cmd =
      std::string(sdtest::GameExe()) + (asShipped ? " " : " --log - ") + args + " 2>&1";
  GameResult r;
  FILE* p = popen(cmd.c_str(), "r");
  // When popen fails, the result keeps status -1 and empty output.
  if (!p) return r;
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
  int raw = pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

}  // namespace sdtest
