// Runs the built game as a child process, for tests of its command line.
#pragma once

#include <string>

namespace sdtest {

struct GameResult {
  int status = -1;     // exit status; -1 when it did not exit normally
  std::string output;  // stdout and stderr together
};

// Runs the game with these arguments (shell words) and waits for it. Unless `asShipped`, the
// debug log stays on the console ("--log -"), so that output holds every log line too.
GameResult RunGame(const std::string& args, bool asShipped = false);

}  // namespace sdtest
